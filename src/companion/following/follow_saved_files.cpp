/*
 * Runs the saved-files loop and the desk refresh loop together, joined by the && awaitable
 * operator on one strand. send_saved_files waits one interval, then lists the saved files and
 * hands them to an outbox round, logging each round's counts or its error. Neither loop returns,
 * so follow_saved_files ends only by an exception. start_follow_saved_files spawns the pair
 * detached and logs the message of any std::exception that escapes.
 */
#include "companion/following/follow_saved_files.hpp"

#include "base/log.hpp"
#include "companion/following/refresh_desk.hpp"
#include "companion/following/saved_files.hpp"
#include "market/account/outbox.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace companion {
namespace {

constexpr const char* kTarget = "market::desk::surface";
constexpr const char* kTaskTarget = "tavik_lib::following";

}  // namespace

boost::asio::awaitable<void> send_saved_files(const market::desk::Desk& desk,
                                              boost::asio::any_io_executor blocking) {
    // One outbox serves every round of the loop, so whatever it keeps carries from one round to
    // the next.
    market::account::Outbox outbox(desk.config.client, std::move(blocking));
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
    for (;;) {
        timer.expires_after(desk.config.client.saved_files_every);
        co_await timer.async_wait(boost::asio::use_awaitable);
        auto files = list_saved_files(desk.config.game_roots);
        // The clock is read once per round, so every file in the round is judged against the same
        // time.
        auto now = market::account::system_now();
        auto round = co_await outbox.round(desk.account, files, now);
        if (round) {
            tavik::log::debug(kTarget, "the saved files were looked over for Tavik's server",
                              {{"sent", round->sent}, {"finished", round->finished}});
        } else {
            // A failed round is only logged; the loop goes on and tries again after the next
            // interval.
            tavik::log::warn(kTarget,
                             "the saved files could not be sent to Tavik's server this round",
                             {{"error", round.error().text()}});
        }
    }
}

// The shared pointer held in this frame keeps the Desk alive while both branches hold plain
// references to it.
boost::asio::awaitable<void> follow_saved_files(std::shared_ptr<market::desk::Desk> desk,
                                                boost::asio::any_io_executor blocking) {
    using namespace boost::asio::experimental::awaitable_operators;
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    auto both = send_saved_files(*desk, std::move(blocking)) && refresh_desk(*desk);
    // If either branch throws, the && operator cancels the other and the exception leaves this
    // coroutine.
    co_await std::move(both);
}

void start_follow_saved_files(boost::asio::any_io_executor executor,
                              boost::asio::any_io_executor blocking,
                              std::shared_ptr<market::desk::Desk> desk) {
    // One strand: the two branches take turns and never run at once.
    auto strand = boost::asio::make_strand(std::move(executor));
    boost::asio::co_spawn(strand, follow_saved_files(std::move(desk), std::move(blocking)),
                          [](std::exception_ptr failure) {
                              // An empty exception pointer means a normal end, which is not
                              // logged.
                              if (!failure) return;
                              try {
                                  // Rethrowing is how the message is read out of an exception
                                  // pointer; only std::exception types are caught here.
                                  std::rethrow_exception(failure);
                              } catch (const std::exception& e) {
                                  tavik::log::error(kTaskTarget, "a task ended with a failure",
                                                    {{"error", e.what()}});
                              }
                          });
}

}  // namespace companion
