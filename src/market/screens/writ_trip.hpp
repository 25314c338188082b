#pragma once

#include <string>
#include <variant>

#include "json/declare.hpp"
#include "market/screens/widgets/empty_state.hpp"

// Sending the writ route to the game: the service's trip and the answer for the page.
namespace market::screens {

// The route as the addon's files: `writs` is "Writs.lua" whole, `toc` the data folder's table of
// contents whole.
struct WritTripReplyFiles {
    std::string says;
    std::string writs;
    std::string toc;

    bool operator==(const WritTripReplyFiles&) const = default;
};
TAVIK_RECORD(WritTripReplyFiles, says, writs, toc)

// No route to send; `says` tells why.
struct WritTripReplyNothing {
    std::string says;

    bool operator==(const WritTripReplyNothing&) const = default;
};
TAVIK_RECORD(WritTripReplyNothing, says)

struct WritTripReplyEmpty {
    EmptyState empty;

    bool operator==(const WritTripReplyEmpty&) const = default;
};
TAVIK_RECORD(WritTripReplyEmpty, empty)

// The service's reply to a writ trip; only read.
struct WritTripReply : std::variant<WritTripReplyFiles, WritTripReplyNothing, WritTripReplyEmpty> {
    using variant::variant;
};
TAVIK_UNION(WritTripReply, kind, files, nothing, empty)

// The route was sent: the service's line and how to load it in game.
struct WritSendAnswerSent {
    std::string says;
    std::string load;

    bool operator==(const WritSendAnswerSent&) const = default;
};
TAVIK_RECORD(WritSendAnswerSent, says, load)

struct WritSendAnswerNothing {
    std::string says;

    bool operator==(const WritSendAnswerNothing&) const = default;
};
TAVIK_RECORD(WritSendAnswerNothing, says)

struct WritSendAnswerEmpty {
    EmptyState empty;

    bool operator==(const WritSendAnswerEmpty&) const = default;
};
TAVIK_RECORD(WritSendAnswerEmpty, empty)

// The answer of `send_writs` for the page; only written.
struct WritSendAnswer
    : std::variant<WritSendAnswerSent, WritSendAnswerNothing, WritSendAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(WritSendAnswer, kind, sent, nothing, empty)

}  // namespace market::screens
