#pragma once

#include "base/result.hpp"
#include "market/account/pack_error.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace market::account {

// Reads a saved file whole and compresses it into one Zstandard frame at `level`: the exact body of
// an upload. Blocks; the outbox runs it on the blocking pool. Fails with `Read` or `Pack`.
tavik::Result<std::string, PackError> pack_saved_file(std::filesystem::path path,
                                                      std::int32_t level);

}  // namespace market::account
