#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/tone.hpp"

// A shuffle's receipt: the table of what is bought, made and sold, as the service words it.
namespace market::screens {

// One item of the receipt; `step`, `count` and `at` are the service's texts, never numbers.
struct ReceiptLineRow {
    std::string step;
    std::string count;
    std::string name;
    Quality quality = Quality::unknown;
    std::string at;
    Tone tone = Tone::plain;
    Figure each;
    Figure total;

    bool operator==(const ReceiptLineRow&) const = default;
};
TAVIK_RECORD(ReceiptLineRow, step, count, name, quality, at, tone, each, total)

// A total under the rows above it.
struct ReceiptLineSum {
    std::string label;
    Figure total;
    Tone tone = Tone::plain;

    bool operator==(const ReceiptLineSum&) const = default;
};
TAVIK_RECORD(ReceiptLineSum, label, total, tone)

struct ReceiptLine : std::variant<ReceiptLineRow, ReceiptLineSum> {
    using variant::variant;
};
TAVIK_UNION(ReceiptLine, kind, row, sum)

// The receipt for one number of crafts. The page picks a card's batches by position, so `crafts`
// is only passed on.
struct Batch {
    std::string crafts;
    std::vector<ReceiptLine> receipt;

    bool operator==(const Batch&) const = default;
};
TAVIK_RECORD(Batch, crafts, receipt)

}  // namespace market::screens
