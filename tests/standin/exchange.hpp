#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

using Headers = std::vector<std::pair<std::string, std::string>>;

// A request as it came in, kept for the tests to read back.
struct Received {
    std::string method;
    std::string target;
    Headers headers;
    std::string body;

    // The target without its query.
    std::string path() const;
};

// How an answer is given.
enum class Act {
    // Status, headers and the whole body.
    answer,
    // The connection is closed without a word.
    close,
    // Nothing is ever sent; the connection stays open until the other side closes it.
    silent,
    // Status, headers and the first `cut_at` bytes of the body, then nothing more.
    stall,
    // Status, headers and the first `cut_at` bytes of the body, then the connection is closed.
    cut,
    // Status, headers and the body again and again, until the other side closes the connection.
    endless,
};

struct Answer {
    std::uint16_t status = 200;
    Headers headers;
    std::string body;
    // A wait before anything is sent.
    std::chrono::milliseconds delay{0};
    Act act = Act::answer;
    // How much of the body a stalled or cut answer sends; half of it when not given.
    std::optional<std::size_t> cut_at;
    // Interim statuses (1xx), each sent as a head of its own, after the delay and before the rest.
    std::vector<std::uint16_t> interim;
    // The headers of every interim head.
    Headers interim_headers;
};

// A service-like refusal, so that an unknown path reads as the real service's would.
Answer refusal(std::uint16_t status, std::string_view kind, std::string_view says);

}  // namespace standin
