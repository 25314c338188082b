#pragma once

#include "json/utf8.hpp"

namespace market::account {

// Answers from the service and the browser are read with the codec's decoding.
using tavik::json::lossy_utf8;

}  // namespace market::account
