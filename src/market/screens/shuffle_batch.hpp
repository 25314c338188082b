#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "json/declare.hpp"
#include "market/screens/shuffle_receipt.hpp"
#include "market/screens/widgets/empty_state.hpp"

// The receipt of one shuffle for a count of crafts beyond the ready-made batches of its card.
namespace market::screens {

// The card's key and the count, both as the page passed them: the service judges them.
struct BatchAsk {
    std::string key;
    std::uint32_t crafts = 0;

    bool operator==(const BatchAsk&) const = default;
};
TAVIK_RECORD(BatchAsk, key, crafts)

struct BatchAnswerReady {
    Batch batch;

    bool operator==(const BatchAnswerReady&) const = default;
};
TAVIK_RECORD(BatchAnswerReady, batch)

// The service's sentence in place of a receipt; the page shows "short" and "gone" alike.
struct BatchAnswerShort {
    std::string says;

    bool operator==(const BatchAnswerShort&) const = default;
};
TAVIK_RECORD(BatchAnswerShort, says)

struct BatchAnswerGone {
    std::string says;

    bool operator==(const BatchAnswerGone&) const = default;
};
TAVIK_RECORD(BatchAnswerGone, says)

struct BatchAnswerEmpty {
    EmptyState empty;

    bool operator==(const BatchAnswerEmpty&) const = default;
};
TAVIK_RECORD(BatchAnswerEmpty, empty)

struct BatchAnswer
    : std::variant<BatchAnswerReady, BatchAnswerShort, BatchAnswerGone, BatchAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(BatchAnswer, kind, ready, short_, gone, empty)

}  // namespace market::screens
