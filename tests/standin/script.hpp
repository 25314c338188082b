#pragma once

#include "exchange.hpp"

#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <vector>

namespace standin {

// The answers the tests asked for, per method and path. Entries are tried in the order they came;
// one with `times` answers that many requests and is then gone, one without answers every request.
class Script {
  public:
    // Takes one entry (a JSON object) or an array of them; nothing is taken when one is wrong, and
    // the text says which and why.
    std::optional<std::string> add(const boost::json::value& entries);

    // The answer for a request, if an entry matches it.
    std::optional<Answer> take(const Received& request);

    void clear() { entries_.clear(); }

    struct Entry {
        // "GET", "POST", … or "*" for any.
        std::string method;
        // The path without query; a trailing "*" matches every path that begins with the rest.
        std::string path;
        std::optional<std::uint64_t> times;
        Answer answer;

        bool matches(const Received& request) const;
    };

  private:
    std::vector<Entry> entries_;
};

}  // namespace standin
