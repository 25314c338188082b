/*
 * MemoryVault keeps at most one token and battletag in memory behind a mutex and implements the
 * Vault interface. When refuse is set, every call fails with the same keychain error.
 */
#pragma once

#include "market/account/vault.hpp"

#include <mutex>
#include <optional>
#include <string>

namespace signin_test {

// A vault in memory that can be told to refuse, for the sign-in's tests that need no keyring.
class MemoryVault : public market::account::vault::Vault {
  public:
    struct Kept {
        std::string token;
        std::string battletag;
    };

    tavik::Result<tavik::Done, market::account::VaultError> keep_sign_in(
        std::string_view token, std::string_view battletag) override {
        std::lock_guard hold(lock_);
        // The refusal is checked first, so a refused keep leaves the earlier sign-in untouched.
        if (refuse) return tavik::fail(refusal());
        kept = Kept{std::string(token), std::string(battletag)};
        return tavik::Done{};
    }

    market::account::vault::ReadOutcome read_kept_sign_in() override {
        std::lock_guard hold(lock_);
        if (refuse) return refusal();
        if (!kept) return market::account::vault::NothingKept{};
        // The token is handed back wrapped by make_secret, as the real vault's reading would be.
        return market::account::vault::KeptSignIn{tavik::make_secret(kept->token), kept->battletag};
    }

    tavik::Result<market::account::vault::Forgotten, market::account::VaultError> forget_sign_in()
        override {
        std::lock_guard hold(lock_);
        if (refuse) return tavik::fail(refusal());
        // Forgotten records whether there was nothing to forget, for example true on a second
        // forget in a row.
        bool nothing = !kept;
        kept.reset();
        return market::account::vault::Forgotten{nothing};
    }

    std::optional<Kept> kept_now() {
        std::lock_guard hold(lock_);
        return kept;
    }

    bool refuse = false;
    std::optional<Kept> kept;

  private:
    static market::account::VaultError refusal() {
        return market::account::VaultError{
            market::account::VaultError::Keychain{"the keyring is locked"}};
    }
    std::mutex lock_;
};

}  // namespace signin_test
