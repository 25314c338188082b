#include "service_desk.hpp"

#include "json/write.hpp"
#include "market/desk/desk.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace items_test {
namespace {

std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string kind_word(market::CommandErrorKind kind) {
    // The kind's word as the page receives it.
    auto written = tavik::json::write(kind);
    return written.substr(1, written.size() - 2);
}

}  // namespace

ServiceDesk::ServiceDesk(bool signed_in) : vault_(std::make_shared<tavik::testing::MemoryVault>()) {
    if (signed_in) {
        vault_->token = std::string(kToken);
        vault_->battletag = "Tester#1234";
    }
    market::desk::AppConfig config;
    config.client.server = service_.base();
    auto desk = market::desk::Desk::open(std::move(config), app_.runtime().executor(), app_.runtime().blocking(), vault_);
    if (!desk) throw std::runtime_error(desk.error().text());
    app_.manage(std::move(*desk));
}

companion::Settlement ServiceDesk::call(std::string_view command, std::string_view key) {
    return call_with(command, "{\"key\":" + tavik::json::write(std::string(key)) + "}");
}

companion::Settlement ServiceDesk::call_with(std::string_view command, std::string arguments) {
    return app_.invoke(std::string(command), std::move(arguments));
}

void ServiceDesk::answer(std::string_view path, std::string body, std::uint16_t status) {
    tavik::test::StandinAnswer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = std::move(body);
    service_.script("POST", path, answer, 1);
}

std::string sample(std::string_view name) {
    auto text = read_whole(TAVIK_SOURCE_DIR "/tests/standin/samples/v1/views/" + std::string(name) +
                           ".json");
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

std::string answer_file(std::string_view name) {
    return read_whole(TAVIK_SOURCE_DIR "/tests/items/answers/" + std::string(name));
}

std::string shown(const companion::Settlement& settlement) {
    if (const auto* answer = std::get_if<companion::Answer>(&settlement)) return answer->json;
    if (const auto* error = std::get_if<market::CommandError>(&settlement)) {
        return kind_word(error->kind) + ": " + error->detail;
    }
    return "rejected: " + std::get<companion::Rejection>(settlement).text;
}

}  // namespace items_test
