#pragma once

#include "exchange.hpp"

#include <optional>

namespace standin {

// Answers that have to be worked out from the request itself rather than scripted or read from a
// sample. Scripted answers still come first, so a test can always override a handler.
std::optional<Answer> handled(const Received& request);

}  // namespace standin
