/*
 * Dispatches each request. Control paths change the script or read and clear the request log.
 * Every other request is recorded, then answered by the script, a handler, a sample file or a 404
 * refusal, in that order.
 */
#include "service.hpp"

#include "handlers.hpp"
#include "hex.hpp"
#include "samples.hpp"

#include "json/utf8.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace standin {
namespace {

namespace json = boost::json;

Answer json_answer(const json::value& value, std::uint16_t status = 200) {
    Answer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = json::serialize(value);
    return answer;
}

// Bodies go out as hex; as text too when they are valid UTF-8, for a reader at a terminal.
json::value recorded(const Received& request) {
    // Headers are kept as [name, value] pairs in the order received, so repeated names survive.
    json::array headers;
    for (const auto& [name, value] : request.headers) headers.push_back(json::array{name, value});
    json::object entry{{"method", request.method},
                       {"target", request.target},
                       {"headers", std::move(headers)},
                       {"body_hex", to_hex(request.body)}};
    // A body that is not valid UTF-8 is left out as text, while body_hex is always present.
    if (tavik::json::is_valid_utf8(request.body)) entry["body"] = request.body;
    return entry;
}

}  // namespace

Answer Service::respond(const Received& request) {
    // Control requests return before the recording step, so they never show up in
    // /_standin/requests.
    if (request.path().starts_with(control_prefix)) return control(request);
    // Requests are recorded before their answer is chosen, so even requests that get a 404 are
    // listed.
    received_.push_back(request);
    if (auto answer = script_.take(request)) return *answer;
    if (auto answer = handled(request)) return *answer;
    if (samples_) {
        if (auto answer = sample_answer(*samples_, request.path())) return *answer;
    }
    return refusal(404, "not_found",
                   "The stand-in has no answer for " + request.method + " " + request.path() + ".");
}

Answer Service::control(const Received& request) {
    // The prefix is stripped, so "/_standin/script" gives "script". path() has already dropped any
    // query.
    const auto what = request.path().substr(control_prefix.size());
    if (what == "script" && request.method == "POST") {
        json::error_code ec;
        const auto entries = json::parse(request.body, ec);
        // A body that is not JSON gets a 400 with the parser's message, and the script stays as it
        // was.
        if (ec) return json_answer({{"error", "the script is not JSON: " + ec.message()}}, 400);
        if (auto error = script_.add(entries)) return json_answer({{"error", *error}}, 400);
        return json_answer({{"scripted", true}});
    }
    if (what == "requests" && request.method == "GET") {
        json::array all;
        for (const auto& received : received_) all.push_back(recorded(received));
        return json_answer(all);
    }
    if (what == "reset" && request.method == "POST") {
        // Both the script and the recorded requests are cleared. The samples folder is kept.
        script_.clear();
        received_.clear();
        return json_answer({{"reset", true}});
    }
    return json_answer({{"error", "no such control: " + request.method + " " + request.path()}},
                       404);
}

}  // namespace standin
