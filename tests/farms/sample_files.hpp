#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace farms_test {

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

// A scrambled answer of these tests: every form the service may use but the written one.
inline std::string answer(const std::string& name) {
    return read_whole(TAVIK_SOURCE_DIR "/tests/farms/answers/" + name + ".json");
}

}  // namespace farms_test
