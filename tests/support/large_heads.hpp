#pragma once

#include "support/standin.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Heads around the client's 64 KiB limit, for the tables of every command that asks the service:
// a header in the answer's head or an interim head, and the header-like parts of a chunked body
// (its trailer, and a chunk line with its extension), which the same limit covers.
namespace tavik::test {

// One header of so many bytes, and whether an answer with it is still read.
struct HeadSize {
    std::size_t bytes;
    bool read;
};

// Just under the limit, just over, past the 65,533 bytes Beast's fields can hold, and far over.
inline const std::vector<HeadSize> kHeadSizes{
    {65'000, true}, {65'600, false}, {70'000, false}, {2'000'000, false}};

// What a chunked body carries besides its data, and whether an answer with it is still read.
struct ChunkedExtra {
    std::string what;
    // Written after the size of the body's first chunk.
    std::string extension;
    // The trailer's lines, each with its line end.
    std::string trailer;
    bool read;
};

inline std::string trailer_field(std::size_t bytes) {
    return "X-Large: " + std::string(bytes, 't') + "\r\n";
}

inline std::string trailer_lines(std::size_t lines) {
    std::string trailer;
    for (std::size_t i = 0; i < lines; ++i) trailer += "X-Line: " + std::string(90, 't') + "\r\n";
    return trailer;
}

inline const std::vector<ChunkedExtra> kChunkedExtras{
    {"a trailer field of 65000 bytes", "", trailer_field(65'000), true},
    {"a trailer field of 65600 bytes", "", trailer_field(65'600), false},
    {"a trailer field of 70000 bytes", "", trailer_field(70'000), false},
    {"a trailer of 2000 lines of 100 bytes", "", trailer_lines(2'000), false},
    {"a chunk extension of 65000 bytes", ";x=" + std::string(65'000, 'e'), "", true},
    {"a chunk extension of 2000000 bytes", ";x=" + std::string(2'000'000, 'e'), "", false},
};

// The answer with its body sent as one chunk (none when it is empty) and the last chunk, the
// extension on the first chunk line and the trailer after the last.
inline StandinAnswer chunked(StandinAnswer answer, const ChunkedExtra& extra) {
    char size[20];
    std::snprintf(size, sizeof size, "%zx", answer.body.size());
    std::string body;
    if (!answer.body.empty()) body = size + extra.extension + "\r\n" + answer.body + "\r\n";
    body += "0" + (answer.body.empty() ? extra.extension : "") + "\r\n" + extra.trailer + "\r\n";
    answer.headers.emplace_back("Transfer-Encoding", "chunked");
    answer.body = std::move(body);
    return answer;
}

// One row of a command's table: the answer as sent, whether it is still read, and the row as a
// failure names it, e.g. "103 before 200, a header of 70000 bytes".
struct LargeHead {
    StandinAnswer answer;
    bool read;
    std::string what;
};

// The answer with one large part in each place: a header of each of kHeadSizes in its own head
// and in a 103 ahead of it, and its body sent chunked with each of kChunkedExtras.
inline std::vector<LargeHead> large_heads(const StandinAnswer& answer) {
    const auto status = std::to_string(answer.status);
    std::vector<LargeHead> rows;
    for (const auto& size : kHeadSizes) {
        const auto header = ", a header of " + std::to_string(size.bytes) + " bytes";
        auto own = answer;
        own.headers.emplace_back("X-Large", std::string(size.bytes, 'h'));
        rows.push_back({own, size.read, status + header});
        auto interim = answer;
        interim.interim = {103};
        interim.interim_headers = {{"X-Large", std::string(size.bytes, 'h')}};
        rows.push_back({interim, size.read, "103 before " + status + header});
    }
    for (const auto& extra : kChunkedExtras) {
        rows.push_back({chunked(answer, extra), extra.read, status + " chunked, " + extra.what});
    }
    return rows;
}

}  // namespace tavik::test
