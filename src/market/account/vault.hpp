#pragma once

#include "base/result.hpp"
#include "base/secret.hpp"
#include "market/account/errors.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <variant>

// The sign-in kept on this machine between runs, in the desktop's credential store. Every
// operation is a blocking call on the caller's own thread.
namespace market::account::vault {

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

// The vault on the desktop's Secret Service.
std::shared_ptr<Vault> system_vault();

}  // namespace market::account::vault
