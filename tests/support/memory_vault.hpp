#pragma once

#include "base/log.hpp"
#include "market/account/vault.hpp"

#include <mutex>
#include <optional>
#include <string>

namespace tavik::testing {

// A vault in memory that can be told to fail, for tests that need no Secret Service.
class MemoryVault : public market::account::vault::Vault {
public:
    using VaultError = market::account::VaultError;

    std::optional<std::string> token;
    std::string battletag;
    std::optional<std::string> failure;  // every call fails with this text while set

    Result<Done, VaultError> keep_sign_in(std::string_view kept, std::string_view name) override {
        std::lock_guard guard(lock_);
        if (failure) return fail(error());
        token = std::string(kept);
        battletag = std::string(name);
        return Done{};
    }

    market::account::vault::ReadOutcome read_kept_sign_in() override {
        std::lock_guard guard(lock_);
        if (failure) return error();
        if (!token) {
            log::warn("market::account::vault", "no sign-in is kept in the credential store yet");
            return market::account::vault::NothingKept{};
        }
        return market::account::vault::KeptSignIn{make_secret(*token), battletag};
    }

    Result<market::account::vault::Forgotten, VaultError> forget_sign_in() override {
        std::lock_guard guard(lock_);
        if (failure) return fail(error());
        if (!token) {
            log::warn("market::account::vault", "there was no sign-in in the credential store to forget");
            return market::account::vault::Forgotten{true};
        }
        token.reset();
        return market::account::vault::Forgotten{false};
    }

private:
    VaultError error() const { return VaultError{VaultError::Keychain{*failure}}; }
    std::mutex lock_;
};

}  // namespace tavik::testing
