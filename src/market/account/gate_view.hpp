#pragma once

#include "market/account/gate.hpp"

#include <boost/describe.hpp>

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
BOOST_DESCRIBE_STRUCT(Door, (), (title, lead, press, fine))

struct AccessSignedOut {
    Door door;
    std::optional<std::string> says;
};
BOOST_DESCRIBE_STRUCT(AccessSignedOut, (), (door, says))

struct AccessSigningIn {
    Door door;
    std::string says;
    std::string cancel;
};
BOOST_DESCRIBE_STRUCT(AccessSigningIn, (), (door, says, cancel))

struct AccessOpen {
    std::string name;
    std::string sign_out;
};
BOOST_DESCRIBE_STRUCT(AccessOpen, (), (name, sign_out))

// Tagged by "gate": "signed_out", "signing_in", "open".
using AccessAnswer = std::variant<AccessSignedOut, AccessSigningIn, AccessOpen>;

Door door_texts();
AccessAnswer signed_out_view(std::optional<std::string> note);
AccessAnswer signing_in_view();
AccessAnswer open_view(std::string name);

// The view of a sign-in state.
AccessAnswer gate_view(const SignInState& state);

}  // namespace market::account
