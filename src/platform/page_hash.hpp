#pragma once

#include <cstdint>
#include <string_view>

// The perfect hash of the page-file table, shared by the generator that builds the table and the
// program that reads it: one 64-bit hash of the path under the table's key, split into a bucket
// selector and two factors; a bucket's displacement pair turns the factors into the entry's slot.
namespace platform::page_hash {

struct Hashes {
    std::uint32_t g;
    std::uint32_t f1;
    std::uint32_t f2;
};

inline std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

inline Hashes hash(std::string_view path, std::uint64_t key) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ mix(key);
    for (unsigned char c : path) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    std::uint64_t a = mix(h);
    std::uint64_t b = mix(h ^ 0x9e3779b97f4a7c15ULL);
    return {static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(a),
            static_cast<std::uint32_t>(b)};
}

inline std::uint32_t slot(const Hashes& h, std::uint32_t d1, std::uint32_t d2,
                          std::uint32_t entries) {
    return (d2 + h.f1 * d1 + h.f2) % entries;
}

}  // namespace platform::page_hash
