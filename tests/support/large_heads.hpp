#pragma once

#include "support/standin.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Heads around the client's 64 KiB limit, for the tables of every command that asks the service.
namespace tavik::test {

// One header of so many bytes, and whether an answer with it is still read.
struct HeadSize {
    std::size_t bytes;
    bool read;
};

// Just under the limit, just over, past the 65,533 bytes Beast's fields can hold, and far over.
inline const std::vector<HeadSize> kHeadSizes{
    {65'000, true}, {65'600, false}, {70'000, false}, {2'000'000, false}};

// The answer with one header of `bytes` bytes: in an interim head of `interim` ahead of it when
// that is given, else in its own head.
inline StandinAnswer with_large_header(StandinAnswer answer, std::size_t bytes,
                                       std::optional<std::uint16_t> interim = std::nullopt) {
    StandinHeaders large{{"X-Large", std::string(bytes, 'h')}};
    if (interim) {
        answer.interim = {*interim};
        answer.interim_headers = std::move(large);
    } else {
        answer.headers.insert(answer.headers.end(), large.begin(), large.end());
    }
    return answer;
}

// A row of such a table as a failure names it, e.g. "103 before 200, a header of 70000 bytes".
inline std::string large_header_case(const StandinAnswer& answer) {
    const auto& headers = answer.interim.empty() ? answer.headers : answer.interim_headers;
    std::size_t bytes = 0;
    for (const auto& [name, value] : headers) {
        if (name == "X-Large") bytes = value.size();
    }
    const auto before =
        answer.interim.empty() ? "" : std::to_string(answer.interim.front()) + " before ";
    return before + std::to_string(answer.status) + ", a header of " + std::to_string(bytes) +
           " bytes";
}

}  // namespace tavik::test
