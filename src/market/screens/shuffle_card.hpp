#pragma once

#include <string>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/shuffle_lanes.hpp"
#include "market/screens/shuffle_receipt.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/quality.hpp"

namespace market::screens {

// Whether the service can give receipts for more crafts than a card's `batches` hold.
enum class BatchesMore { ask, end };
TAVIK_WORDS(BatchesMore, ask, end)

// One shuffle of a profession page. Entry n of `batches` is the receipt for n crafts; for a
// higher count the page asks for one by the card's `key`.
struct ShuffleCard {
    std::string key;
    std::string name;
    Quality quality = Quality::unknown;
    std::string steps;
    std::string ending;
    std::vector<std::string> needs;
    std::string start_label;
    std::vector<std::string> start;
    std::vector<Take> take;
    std::vector<Lane> lanes;
    std::vector<Figure> foot;
    std::vector<Note> notes;
    std::vector<Take> facts;
    std::vector<ReceiptLine> receipt;
    std::vector<Batch> batches;
    std::string batches_end;
    BatchesMore batches_more = BatchesMore::end;
    std::vector<Note> tags;

    bool operator==(const ShuffleCard&) const = default;
};
TAVIK_RECORD(ShuffleCard, key, name, quality, steps, ending, needs, start_label, start, take, lanes,
             foot, notes, facts, receipt, batches, batches_end, batches_more, tags)

}  // namespace market::screens
