#include "market/desk/desk_error.hpp"

#include "base/overloaded.hpp"

namespace market::desk {

// Handoff and Account pass on the wrapped error's own text; Ask puts a fixed lead before the JSON
// writer's text.
std::string DeskError::text() const {
    return std::visit(
        tavik::Overloaded{
            [](const Handoff& e) { return e.error.text(); },
            [](const Account& e) { return e.error.text(); },
            [](const Ask& e) { return "the question for Tavik's server could not be written: " + e.error; },
        },
        cause);
}

}  // namespace market::desk
