#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// The page's files held in the program: made at build time from the built page, each file one
// Brotli stream, found by a perfect hash of its path. Read-only; any thread may read it.
namespace platform {

struct AssetEntry {
    std::string_view path;  // the path in the page's origin, with its leading "/"
    std::span<const std::uint8_t> stream;
};

struct AssetTable {
    std::uint64_t key = 0;
    std::span<const std::pair<std::uint32_t, std::uint32_t>> displacements;
    std::span<const AssetEntry> entries;
    // CSP source forms ('sha256-…') of the script bundles, added to script-src of HTML answers.
    std::span<const std::string_view> script_hashes;
};

// The entry held under exactly this path (byte for byte), if any.
const AssetEntry* find_asset(const AssetTable& table, std::string_view path);

// The decoded bytes of the file under `path`; nothing when no such file is held or its stream
// does not decode whole.
std::optional<std::vector<std::uint8_t>> read_asset(const AssetTable& table, std::string_view path);

// Decodes one complete Brotli stream; nothing when it is cut short or broken.
std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> stream);

}  // namespace platform
