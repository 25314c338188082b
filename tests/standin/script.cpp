/*
 * Turns the JSON that tests post into Script entries and picks answers from them. read_entry
 * checks each field strictly and builds one Entry. add keeps a batch only when every entry is
 * good. take finds the first matching entry with uses left, copies its answer and counts that use
 * down.
 */
#include "script.hpp"

#include "hex.hpp"

#include <boost/json/object.hpp>

#include <algorithm>
#include <variant>

namespace standin {
namespace {

namespace json = boost::json;

using Read = std::variant<Script::Entry, std::string>;

std::optional<Act> act_named(std::string_view name) {
    if (name == "answer") return Act::answer;
    if (name == "close") return Act::close;
    if (name == "silent") return Act::silent;
    if (name == "stall") return Act::stall;
    if (name == "cut") return Act::cut;
    if (name == "endless") return Act::endless;
    return std::nullopt;
}

// Boost.JSON may store a whole number as int64 or uint64, so both are accepted. Negative numbers
// and doubles such as 2.0 are refused.
std::optional<std::uint64_t> whole_number(const json::value& value) {
    if (value.is_uint64()) return value.get_uint64();
    if (value.is_int64() && value.get_int64() >= 0)
        return static_cast<std::uint64_t>(value.get_int64());
    return std::nullopt;
}

// Headers are appended in the object's order. A value that is not a string stops the read with
// false.
bool read_headers(const json::object& object, Headers& headers) {
    for (const auto& [name, value] : object) {
        if (!value.is_string()) return false;
        headers.emplace_back(name, value.get_string());
    }
    return true;
}

// The fields of one entry; any other key is refused, so that a misspelt one is not quietly lost.
Read read_entry(const json::value& value) {
    const auto* object = value.if_object();
    if (!object) return "an entry must be a JSON object";
    Script::Entry entry;
    // An entry that gives no method matches any method.
    entry.method = "*";
    for (const auto& [key, field] : *object) {
        const auto* text = field.if_string();
        // Worked out once per field. Every branch also checks the value's kind, so a field of the
        // wrong kind falls through to the unknown-key error.
        const auto number = whole_number(field);
        if (key == "method" && text) {
            entry.method = *text;
        } else if (key == "path" && text) {
            entry.path = *text;
        } else if (key == "times" && number) {
            entry.times = *number;
        } else if (key == "status" && number && *number >= 100 && *number <= 999) {
            entry.answer.status = static_cast<std::uint16_t>(*number);
        } else if (key == "headers" && field.is_object()) {
            if (!read_headers(field.get_object(), entry.answer.headers))
                return "every header value must be a string";
        } else if (key == "interim_headers" && field.is_object()) {
            if (!read_headers(field.get_object(), entry.answer.interim_headers))
                return "every header value must be a string";
        } else if (key == "body" && text) {
            entry.answer.body = *text;
        } else if (key == "body_hex" && text) {
            auto bytes = from_hex(*text);
            if (!bytes) return "body_hex must be pairs of hexadecimal digits";
            entry.answer.body = std::move(*bytes);
        } else if (key == "delay_ms" && number) {
            entry.answer.delay = std::chrono::milliseconds(*number);
        } else if (key == "act" && text && act_named(*text)) {
            entry.answer.act = *act_named(*text);
        } else if (key == "cut_at" && number) {
            entry.answer.cut_at = *number;
        } else if (key == "interim" && field.is_array()) {
            for (const auto& status : field.get_array()) {
                const auto code = whole_number(status);
                if (!code || *code < 100 || *code > 199) return "every interim status must be 1xx";
                entry.answer.interim.push_back(static_cast<std::uint16_t>(*code));
            }
        } else {
            return "the key \"" + std::string(key) +
                   "\" is unknown or its value is not of its kind";
        }
    }
    // The path is the only key an entry must have.
    if (entry.path.empty()) return "an entry needs a path";
    return entry;
}

}  // namespace

bool Script::Entry::matches(const Received& request) const {
    if (method != "*" && method != request.method) return false;
    const auto asked = request.path();
    if (path.ends_with('*'))
        return asked.starts_with(std::string_view(path).substr(0, path.size() - 1));
    return asked == path;
}

// Inside an array, an error names the zero-based index of the failing entry. It is taken.size() at
// that point, so a bad third entry gives "entry 2: …". A single object gives the error with no
// index.
std::optional<std::string> Script::add(const json::value& entries) {
    std::vector<Entry> taken;
    const auto take_one = [&](const json::value& value) -> std::optional<std::string> {
        auto read = read_entry(value);
        if (auto* error = std::get_if<std::string>(&read)) return *error;
        taken.push_back(std::get<Entry>(std::move(read)));
        return std::nullopt;
    };
    if (const auto* array = entries.if_array()) {
        for (const auto& value : *array) {
            if (auto error = take_one(value))
                return "entry " + std::to_string(taken.size()) + ": " + *error;
        }
    } else if (auto error = take_one(entries)) {
        return error;
    }
    // Entries are appended only after all of them have been read, so a bad batch leaves the script
    // as it was.
    std::move(taken.begin(), taken.end(), std::back_inserter(entries_));
    return std::nullopt;
}

std::optional<Answer> Script::take(const Received& request) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        // An entry with no times counts as 1, so it is always eligible. An entry added with times
        // 0 is never chosen.
        return entry.matches(request) && entry.times.value_or(1) > 0;
    });
    if (found == entries_.end()) return std::nullopt;
    // The answer is copied before the erase, which would invalidate found.
    Answer answer = found->answer;
    // An entry without times is never counted down, so it answers every matching request and
    // shadows any later entry for the same route.
    if (found->times && --*found->times == 0) entries_.erase(found);
    return answer;
}

}  // namespace standin
