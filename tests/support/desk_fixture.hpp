#pragma once

#include "support/headless_app.hpp"
#include "support/log_capture.hpp"
#include "support/memory_vault.hpp"
#include "support/standin.hpp"

#include "market/desk/desk.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tavik::testing {

// A Desk against the stand-in service with a vault in memory, served through the windowless
// dispatcher; `open` is called by each test with the sign-in it needs.
class DeskFixture : public ::testing::Test {
protected:
    test::Standin standin;
    std::shared_ptr<MemoryVault> vault = std::make_shared<MemoryVault>();
    HeadlessApp app;
    LogCapture logs;

    void TearDown() override { vault->release_stalls(); }

    market::desk::AppConfig config(std::string server) {
        market::desk::AppConfig config;
        config.data_dir = "/nonexistent";
        config.client.server = std::move(server);
        config.client.request_timeout = std::chrono::seconds(2);
        return config;
    }

    // Opens the Desk, signed in with `token` unless it is empty.
    std::shared_ptr<market::desk::Desk> open(std::optional<std::string> token = "token-1",
                                             std::optional<std::string> server = std::nullopt) {
        vault->token = token;
        vault->battletag = token ? "Arthas#1234" : "";
        auto desk = market::desk::Desk::open(config(server.value_or(standin.base())), app.runtime().executor(),
                                                 app.runtime().blocking(), app.runtime().closing(), vault);
        if (!desk) throw std::runtime_error(desk.error().text());
        app.manage(*desk);
        return *desk;
    }

    std::string invoke(std::string name, std::string args = "{}") {
        return settlement_line(app.invoke(std::move(name), std::move(args)));
    }

    std::size_t requests_to(std::string_view target) const {
        std::size_t count = 0;
        for (const auto& request : standin.requests()) count += request.target == target;
        return count;
    }
};

}  // namespace tavik::testing
