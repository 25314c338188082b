#pragma once

#include "market/account/gate.hpp"

#include "json/declare.hpp"

#include <optional>
#include <string>
#include <variant>

// What the page shows before anything else: the sign-in door, the waiting door, or the open frame.
namespace market::account {

struct Door {
    std::string title;
    std::string lead;
    std::string press;
    std::string fine;
};
TAVIK_RECORD(Door, title, lead, press, fine)

struct AccessSignedOut {
    Door door;
    std::optional<std::string> says;
};
TAVIK_RECORD(AccessSignedOut, door, says)

struct AccessSigningIn {
    Door door;
    std::string says;
    std::string cancel;
};
TAVIK_RECORD(AccessSigningIn, door, says, cancel)

struct AccessOpen {
    std::string name;
    std::string sign_out;
};
TAVIK_RECORD(AccessOpen, name, sign_out)

struct AccessAnswer : std::variant<AccessSignedOut, AccessSigningIn, AccessOpen> {
    using variant::variant;
};
TAVIK_UNION(AccessAnswer, gate, signed_out, signing_in, open)

Door door_texts();
AccessAnswer signed_out_view(std::optional<std::string> note);
AccessAnswer signing_in_view();
AccessAnswer open_view(std::string name);

// The view of a sign-in state.
AccessAnswer gate_view(const SignInState& state);

}  // namespace market::account
