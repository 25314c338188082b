/*
 * Looks up and decodes the page's files held in the program. find_asset hashes a path with the
 * table's key, uses the hash to pick a displacement pair, and computes the one slot the path can
 * occupy. read_asset hands that entry's stream to brotli_decode, which returns the whole file or
 * nothing.
 */
#include "platform/asset_table.hpp"

#include "platform/page_hash.hpp"

#include <brotli/decode.h>

#include <memory>

namespace platform {

const AssetEntry* find_asset(const AssetTable& table, std::string_view path) {
    // An empty table would make the modulo below divide by zero and leave no slot to index.
    if (table.entries.empty() || table.displacements.empty()) return nullptr;
    auto h = page_hash::hash(path, table.key);
    auto [d1, d2] = table.displacements[h.g % table.displacements.size()];
    auto slot = page_hash::slot(h, d1, d2, static_cast<std::uint32_t>(table.entries.size()));
    const auto& entry = table.entries[slot];
    // Every path lands on some slot, whether it is held or not, so only a byte-for-byte path match
    // tells a hit from a miss.
    return entry.path == path ? &entry : nullptr;
}

std::optional<std::vector<std::uint8_t>> read_asset(const AssetTable& table,
                                                    std::string_view path) {
    const auto* entry = find_asset(table, path);
    if (!entry) return std::nullopt;
    return brotli_decode(entry->stream);
}

std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> stream) {
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!state) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::size_t available_in = stream.size();
    const std::uint8_t* next_in = stream.data();
    std::uint8_t buffer[16384];
    for (;;) {
        std::size_t available_out = sizeof buffer;
        std::uint8_t* next_out = buffer;
        auto result = BrotliDecoderDecompressStream(state.get(), &available_in, &next_in,
                                                    &available_out, &next_out, nullptr);
        // Output from this round is appended before the result is checked, so the last chunk of a
        // finished stream is kept.
        out.insert(out.end(), buffer, next_out);
        switch (result) {
            case BROTLI_DECODER_RESULT_SUCCESS:
                // Bytes after the stream's end mean the entry is not one stream.
                if (available_in != 0) return std::nullopt;
                return out;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
                continue;
            // All input is given at the start, so asking for more means the stream was cut short.
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
            case BROTLI_DECODER_RESULT_ERROR:
                return std::nullopt;
        }
    }
}

}  // namespace platform
