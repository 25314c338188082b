#pragma once

#include <string>
#include <variant>

#include "json/declare.hpp"
#include "market/screens/flip_words.hpp"
#include "market/screens/game_files.hpp"
#include "market/screens/widgets/empty_state.hpp"

// Putting one flip into the in-game plan or taking it out: the ask, the service's reply and the
// answer for the page.
namespace market::screens {

// The direction of a send.
enum class Put { in, out };
TAVIK_WORDS(Put, in, out)

struct SendAsk {
    std::string flip;
    Put put = Put::in;
    WithinAsk within;

    bool operator==(const SendAsk&) const = default;
};
TAVIK_RECORD(SendAsk, flip, put, within)

// A successful send as the page shows it: the result line, how to load it, the code to paste.
struct SentView {
    std::string says;
    std::string load;
    std::string code;

    bool operator==(const SentView&) const = default;
};
TAVIK_RECORD(SentView, says, load, code)

struct SendAnswerSent {
    SentView sent;

    bool operator==(const SendAnswerSent&) const = default;
};
TAVIK_RECORD(SendAnswerSent, sent)

struct SendAnswerNothing {
    std::string says;

    bool operator==(const SendAnswerNothing&) const = default;
};
TAVIK_RECORD(SendAnswerNothing, says)

struct SendAnswerEmpty {
    EmptyState empty;

    bool operator==(const SendAnswerEmpty&) const = default;
};
TAVIK_RECORD(SendAnswerEmpty, empty)

// The answer of a send or take for the page; the service may also send it ready-made.
struct SendAnswer : std::variant<SendAnswerSent, SendAnswerNothing, SendAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(SendAnswer, kind, sent, nothing, empty)

// Files for the game with the texts that go with them; `load_nowhere` stands in for `load` when
// no installation had the addon.
struct SendReplySent {
    std::string says;
    std::string code;
    std::string load;
    std::string load_nowhere;
    GameFiles files;

    bool operator==(const SendReplySent&) const = default;
};
TAVIK_RECORD(SendReplySent, says, code, load, load_nowhere, files)

struct SendReplyAnswered {
    SendAnswer answer;

    bool operator==(const SendReplyAnswered&) const = default;
};
TAVIK_RECORD(SendReplyAnswered, answer)

// The service's reply to a send.
struct SendReply : std::variant<SendReplySent, SendReplyAnswered> {
    using variant::variant;
};
TAVIK_UNION(SendReply, kind, sent, answered)

}  // namespace market::screens
