#pragma once

#include "base/log.hpp"
#include "market/account/vault.hpp"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavik::testing {

// A call into the store that stalls, as a keyring waiting on an unlock prompt does: every call
// that meets it waits until the test lets it, or them all, go.
class Stall {
public:
    void pass() {
        std::unique_lock hold(lock_);
        arrived_ = true;
        changed_.notify_all();
        changed_.wait(hold, [&] { return released_ || let_through_ > 0; });
        if (!released_) --let_through_;
    }

    // Whether a call has arrived within the limit.
    bool wait_for_arrival(std::chrono::seconds limit = std::chrono::seconds(20)) {
        std::unique_lock hold(lock_);
        return changed_.wait_for(hold, limit, [&] { return arrived_; });
    }

    // Lets one call go, waiting or to come; the calls after it stall again.
    void release_one() {
        std::lock_guard hold(lock_);
        ++let_through_;
        changed_.notify_all();
    }

    void release() {
        std::lock_guard hold(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool arrived_ = false;
    bool released_ = false;
    int let_through_ = 0;
};

// A vault in memory that can be told to fail or to stall, for tests that need no Secret Service.
class MemoryVault : public market::account::vault::Vault {
public:
    using VaultError = market::account::VaultError;

    std::optional<std::string> token;
    std::string battletag;
    std::optional<std::string> failure;  // every call fails with this text while set
    std::shared_ptr<Stall> keep_stall;    // keeps wait here while set
    std::shared_ptr<Stall> forget_stall;  // forgets wait here while set
    std::optional<std::string> forget_throws;  // the next forget throws this, once

    // Lets every stalled call go, so that a test that ends early leaves no pool thread waiting.
    void release_stalls() {
        if (keep_stall) keep_stall->release();
        if (forget_stall) forget_stall->release();
    }

    // The writes in the order they were asked for: "keep <token>" or "forget".
    std::vector<std::string> writes() const {
        std::lock_guard guard(lock_);
        return writes_;
    }

    Result<Done, VaultError> keep_sign_in(std::string_view kept, std::string_view name) override {
        if (keep_stall) keep_stall->pass();
        std::lock_guard guard(lock_);
        writes_.push_back("keep " + std::string(kept));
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
        if (forget_stall) forget_stall->pass();
        std::lock_guard guard(lock_);
        writes_.push_back("forget");
        if (forget_throws) throw std::runtime_error(*std::exchange(forget_throws, std::nullopt));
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
    mutable std::mutex lock_;
    std::vector<std::string> writes_;
};

}  // namespace tavik::testing
