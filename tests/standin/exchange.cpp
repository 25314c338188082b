/*
 * Derives a request's path by dropping its query, and builds JSON refusal answers with a "kind"
 * and a "says" field.
 */
#include "exchange.hpp"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

namespace standin {

std::string Received::path() const {
    // find returns npos when there is no '?', and substr(0, npos) keeps the whole target.
    return target.substr(0, target.find('?'));
}

Answer refusal(std::uint16_t status, std::string_view kind, std::string_view says) {
    boost::json::value body = {{"kind", kind}, {"says", says}};
    Answer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = boost::json::serialize(body);
    return answer;
}

}  // namespace standin
