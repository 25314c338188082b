#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavik::testing {

// A file under tests/, whole, e.g. "farms/answers/crates.noncanonical.json".
inline std::string test_file(std::string_view relative) {
    const auto path = TAVIK_SOURCE_DIR "/tests/" + std::string(relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stand-in's sample answer of that name, e.g. "crates.empty", without its closing line break.
inline std::string sample(std::string_view name) {
    auto text = test_file("standin/samples/v1/views/" + std::string(name) + ".json");
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

}  // namespace tavik::testing
