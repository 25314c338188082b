#pragma once

#include "support/desk_fixture.hpp"
#include "temp_tree.hpp"

#include "market/account/outbox.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_future.hpp>

#include <optional>
#include <string>

namespace follow_test {

// A signed-in Desk against the stand-in, a temporary game tree, and a way to run one coroutine of
// the code under test to its end on the program's own runtime.
class FollowFixture : public tavik::testing::DeskFixture {
  protected:
    TempTree tree;

    template <class T>
    T run(boost::asio::awaitable<T> task) {
        std::optional<T> result;
        auto body = [&]() -> boost::asio::awaitable<void> {
            result.emplace(co_await std::move(task));
        };
        boost::asio::co_spawn(app.runtime().executor(), body, boost::asio::use_future).get();
        return std::move(*result);
    }

    void run(boost::asio::awaitable<void> task) {
        boost::asio::co_spawn(app.runtime().executor(), std::move(task), boost::asio::use_future)
            .get();
    }

    static tavik::test::StandinAnswer json(std::uint16_t status, std::string body) {
        return {.status = status,
                .headers = {{"Content-Type", "application/json"}},
                .body = std::move(body)};
    }

    // A saved file whose last write was at `modified`.
    std::string saved_file(const std::string& relative, const std::string& text,
                           market::account::SystemTime modified);

    static void set_modified(const std::string& path, market::account::SystemTime modified);

    // The requests the stand-in received for this method and path (without query).
    std::size_t count_requests(std::string_view method, std::string_view path_prefix) const;
};

}  // namespace follow_test
