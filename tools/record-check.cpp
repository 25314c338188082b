// record-check <Record> < body.json
//
// Reads the body (decoded as an answer's body is, invalid UTF-8 replaced) as the named record and
// prints on one line either its canonical text or the exact read error; exits 0 or 1. A test
// tool: tests and the stand-in's sample answers use it.

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "json/read.hpp"
#include "json/utf8.hpp"
#include "json/write.hpp"
#include "market/screens/crate_board.hpp"
#include "market/screens/farm_board.hpp"
#include "market/screens/flip_board.hpp"
#include "market/screens/flip_send.hpp"
#include "market/screens/item_key_ask.hpp"
#include "market/screens/item_list.hpp"
#include "market/screens/item_page.hpp"
#include "market/screens/item_tooltip.hpp"
#include "market/screens/market_board.hpp"
#include "market/screens/shuffle_batch.hpp"
#include "market/screens/shuffle_board.hpp"
#include "market/screens/shuffle_profession.hpp"
#include "market/screens/turnin_board.hpp"
#include "market/screens/turnin_sources.hpp"
#include "market/screens/widgets/empty_state.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/money.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/stat_tile.hpp"
#include "market/screens/widgets/tone.hpp"
#include "market/screens/writ_board.hpp"
#include "market/screens/writ_trip.hpp"
#include "market/screens/writ_words.hpp"

namespace {

// The canonical text of the records read, or the read error; `ok` tells which.
using Check = std::string (*)(std::string_view body, bool& ok);

// Instantiated once per record type to fill the table below; it parses the body as T and, on
// success, writes the parsed value back out, so the printed text is the record's canonical form
// rather than an echo of the input.
template <class T>
std::string check(std::string_view body, bool& ok) {
    const auto read = tavik::json::read_answer<T>(body);
    // ok is set before choosing the text, so the caller can pick the exit code even when the
    // returned string is an error message.
    ok = read.ok();
    return ok ? tavik::json::write(*read) : read.error().text();
}

// Pairs the name typed on the command line with the check instantiated for that record; main finds
// the entry by comparing name exactly, case included.
struct Entry {
    std::string_view name;
    Check check;
};

// Every answer and request record by its name, one line each.
constexpr Entry records[] = {
    {"Money", check<market::screens::Money>},
    {"Coin", check<market::screens::Coin>},
    {"CoinUnit", check<market::screens::CoinUnit>},
    {"Figure", check<market::screens::Figure>},
    {"Tone", check<market::screens::Tone>},
    {"Quality", check<market::screens::Quality>},
    {"EmptyState", check<market::screens::EmptyState>},
    {"StatTile", check<market::screens::StatTile>},
    {"FlipAsk", check<market::screens::FlipAsk>},
    {"FlipAnswer", check<market::screens::FlipAnswer>},
    {"SendAsk", check<market::screens::SendAsk>},
    {"SendReply", check<market::screens::SendReply>},
    {"SendAnswer", check<market::screens::SendAnswer>},
    {"ItemAnswer", check<market::screens::ItemAnswer>},
    {"TooltipAnswer", check<market::screens::TooltipAnswer>},
    {"KeyAsk", check<market::screens::KeyAsk>},
    {"MarketAnswer", check<market::screens::MarketAnswer>},
    {"ItemListAsk", check<market::screens::ItemListAsk>},
    {"ItemListAnswer", check<market::screens::ItemListAnswer>},
    {"CrateAsk", check<market::screens::CrateAsk>},
    {"CrateAnswer", check<market::screens::CrateAnswer>},
    {"FarmAsk", check<market::screens::FarmAsk>},
    {"FarmAnswer", check<market::screens::FarmAnswer>},
    {"ShuffleAnswer", check<market::screens::ShuffleAnswer>},
    {"ProfessionAsk", check<market::screens::ProfessionAsk>},
    {"ProfessionAnswer", check<market::screens::ProfessionAnswer>},
    {"BatchAsk", check<market::screens::BatchAsk>},
    {"BatchAnswer", check<market::screens::BatchAnswer>},
    {"WritAsk", check<market::screens::WritAsk>},
    {"WritAnswer", check<market::screens::WritAnswer>},
    {"WritTripReply", check<market::screens::WritTripReply>},
    {"WritSendAnswer", check<market::screens::WritSendAnswer>},
    {"TurnInAsk", check<market::screens::TurnInAsk>},
    {"TurnInAnswer", check<market::screens::TurnInAnswer>},
    {"QuestAsk", check<market::screens::QuestAsk>},
    {"TurnInSourcesAnswer", check<market::screens::TurnInSourcesAnswer>},
};

// Lists every name in records so a missing or mistyped argument shows the valid choices; returning
// 2 keeps usage faults apart from read failures, which exit 1.
int usage() {
    std::cerr << "usage: record-check <Record> < body.json\nrecords:";
    for (const Entry& entry : records) std::cerr << ' ' << entry.name;
    std::cerr << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the record name, is accepted; the body always comes from standard
    // input.
    if (argc != 2) return usage();
    const std::string_view name = argv[1];
    // A linear scan through the table; the first entry whose name matches handles the run, and the
    // loop always returns there.
    for (const Entry& entry : records) {
        if (entry.name != name) continue;
        // Standard input is read only after a name matched, so an unknown name leaves the input
        // untouched. All bytes up to end of input are taken, and an empty input is handed to the
        // reader as an empty body.
        const std::string bytes{std::istreambuf_iterator<char>(std::cin),
                                std::istreambuf_iterator<char>()};
        bool ok = false;
        // lossy_utf8 is applied before the reader sees the bytes, matching how an answer's body is
        // decoded; the newline keeps the output to one line per run.
        std::cout << entry.check(tavik::json::lossy_utf8(bytes), ok) << '\n';
        return ok ? 0 : 1;
    }
    // An unknown name is reported first and then followed by the usage list, ending with exit code
    // 2.
    std::cerr << "record-check: no record named " << name << '\n';
    return usage();
}
