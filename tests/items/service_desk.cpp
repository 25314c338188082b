#include "service_desk.hpp"

#include "json/write.hpp"
#include "market/desk/desk.hpp"

#include <stdexcept>

namespace items_test {
namespace {

std::string kind_word(market::CommandErrorKind kind) {
    // The kind's word as the page receives it.
    auto written = tavik::json::write(kind);
    // json::write gives the kind as a quoted word, such as "account". Dropping the first and last
    // characters leaves account, as used in shown's prefix.
    return written.substr(1, written.size() - 2);
}

}  // namespace

ServiceDesk::ServiceDesk() : vault_(std::make_shared<tavik::testing::MemoryVault>()) {
    vault_->token = "token-for-the-item-tests";
    vault_->battletag = "Tester#1234";
    market::desk::AppConfig config;
    config.client.server = service_.base();
    auto desk = market::desk::Desk::open(std::move(config), app_.runtime().executor(),
                                         app_.runtime().blocking(), app_.runtime().closing(), vault_);
    // A Desk that fails to open throws from the constructor with its error text.
    if (!desk) throw std::runtime_error(desk.error().text());
    app_.manage(std::move(*desk));
}

companion::Settlement ServiceDesk::call(std::string_view command, std::string_view key) {
    // The key goes through json::write, so quotes and control characters in it arrive escaped.
    return app_.invoke(std::string(command),
                       "{\"key\":" + tavik::json::write(std::string(key)) + "}");
}

void ServiceDesk::answer(std::string_view path, std::string body) {
    tavik::test::StandinAnswer answer;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = std::move(body);
    // Scripted for one POST only: the next request on this path.
    service_.script("POST", path, answer, 1);
}

std::string answer_file(std::string_view name) {
    return tavik::testing::test_file("items/answers/" + std::string(name));
}

std::string shown(const companion::Settlement& settlement) {
    if (const auto* answer = std::get_if<companion::Answer>(&settlement)) return answer->json;
    if (const auto* error = std::get_if<market::CommandError>(&settlement)) {
        return kind_word(error->kind) + ": " + error->detail;
    }
    return "rejected: " + std::get<companion::Rejection>(settlement).text;
}

}  // namespace items_test
