/*
 * Gives each PackError cause the sentence shown for it; an account failure uses AccountError's own
 * text.
 */
#include "market/account/pack_error.hpp"

#include "base/overloaded.hpp"

namespace market::account {

// Every lambda returns std::string, as std::visit needs one return type, and a cause without a
// lambda fails to compile.
std::string PackError::text() const {
    return std::visit(
        tavik::Overloaded{
            [](const Account& e) { return e.error.text(); },
            [](const Read& e) { return e.path + " could not be read: " + e.source.message(); },
            [](const Pack& e) { return "the saved file could not be packed to send: " + e.source; },
            [](const Stopped& e) { return "packing the saved file stopped: " + e.source; },
            [](const Clock&) { return std::string("the clock reads too far ahead to wait from"); },
        },
        cause);
}

}  // namespace market::account
