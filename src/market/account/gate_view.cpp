/*
 * Turns a sign-in state into what the page shows. Signed out and signing in both carry the same
 * door texts; signed in carries only a name and the sign-out label. gate_view picks the view by
 * which alternative the state holds.
 */
#include "market/account/gate_view.hpp"

#include "base/overloaded.hpp"

namespace market::account {

Door door_texts() {
    return {
        .title = "Welcome to Tavik",
        .lead = "Sign in with your Battle.net account to start. Blizzard's own sign-in opens in your browser, so "
                "Tavik never sees your password.",
        .press = "Sign in with Battle.net",
        .fine = "One account for the companion and tavik.gg. No e-mail, no new password.",
    };
}

// The note goes out unchanged as says, nullopt included, so a plain sign-out and an ended sign-in
// differ only here.
AccessAnswer signed_out_view(std::optional<std::string> note) { return AccessSignedOut{door_texts(), std::move(note)}; }

AccessAnswer signing_in_view() {
    return AccessSigningIn{door_texts(), "Sign in with Battle.net in your browser. Tavik carries on here by itself.",
                           "Cancel"};
}

AccessAnswer open_view(std::string name) { return AccessOpen{std::move(name), "Sign out"}; }

// Only the state's alternative, note and battletag are read; a SigningIn wait handle never reaches
// the page.
AccessAnswer gate_view(const SignInState& state) {
    return std::visit(tavik::Overloaded{
                          [](const SignedOut& out) { return signed_out_view(out.note); },
                          [](const SigningIn&) { return signing_in_view(); },
                          [](const SignedIn& in) {
                              // A sign-in kept before its name was known still needs something to show.
                              const auto& name = in.sign_in.battletag;
                              return open_view(name.empty() ? "your Battle.net account" : name);
                          },
                      },
                      state);
}

}  // namespace market::account
