#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace writs_test {

inline std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sample answer of the stand-in, without its closing line break.
inline std::string sample(const std::string& name) {
    auto text = read_whole(TAVIK_SOURCE_DIR "/tests/standin/samples/v1/views/" + name + ".json");
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

}  // namespace writs_test
