#pragma once

#include "base/result.hpp"
#include "base/secret.hpp"
#include "market/account/errors.hpp"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

// The sign-in kept on this machine between runs, in the desktop's credential store. Every
// operation is a blocking call on the caller's own thread, bounded by a time limit, so that a
// keyring waiting on a password prompt nobody answers gives an error instead of a hang.
namespace market::account::vault {

// The longest token kept, in UTF-16 code units.
inline constexpr std::size_t kLongestToken = 1280;
inline constexpr std::chrono::milliseconds kStoreLimit = std::chrono::seconds(30);

struct KeptSignIn {
    tavik::SharedSecret token;
    std::string battletag;  // the account's name; empty when it was not kept
};
struct NothingKept {};
using ReadOutcome = std::variant<KeptSignIn, NothingKept, VaultError>;

struct Forgotten {
    bool nothing_kept;
};

class Vault {
  public:
    virtual ~Vault() = default;
    virtual tavik::Result<tavik::Done, VaultError> keep_sign_in(std::string_view token,
                                                                std::string_view battletag) = 0;
    virtual ReadOutcome read_kept_sign_in() = 0;
    virtual tavik::Result<Forgotten, VaultError> forget_sign_in() = 0;
};

// The vault on the desktop's Secret Service: one item with the attributes service "Tavik" and
// user "companion", found by those alone whatever schema stored it, so that the desktop's tools
// see it too (`secret-tool lookup service Tavik user companion`). The account's name is a plain
// attribute beside the token. Each operation reaches the store through a proxy of its own, so that
// a keyring daemon that died and came back is found again at the next call.
std::shared_ptr<Vault> system_vault(std::chrono::milliseconds limit = kStoreLimit);

}  // namespace market::account::vault
