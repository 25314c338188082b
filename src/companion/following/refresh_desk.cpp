/*
 * Drives the refresh loop: each pass asks the fresh view, compares the answer with the last news
 * kept in the loop's frame, and only on a change asks the plan view and writes its files into the
 * game folders, then announces a Newer change on the Desk's feed. last_news is replaced only after
 * the plan step reports done, so a busy write repeats the whole pass. A failed or unasked fresh
 * request ends the pass without touching last_news.
 */
#include "companion/following/refresh_desk.hpp"

#include "base/log.hpp"
#include "base/overloaded.hpp"
#include "market/account/ask_screen_typed.hpp"
#include "market/account/game_files_job.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace companion {
namespace {

namespace reply = market::account::reply;
using market::account::ScreenQuestion;

constexpr const char* kTarget = "market::desk::surface";

// Values handed to a coroutine inside a co_await are named first: g++ 12 destroys a braced
// temporary of such an expression twice.

// Whether the plan step is done with this news: not while another copy of the program kept the
// game's data folders.
using PlanDone = bool;

// Turns the plan's data and toc into game files and writes them through the account into the
// configured game roots.
boost::asio::awaitable<PlanDone> write_plan_for_game(market::desk::Desk& desk,
                                                     market::screens::GameFiles files) {
    auto plan = market::account::plan_files(std::move(files.data), std::move(files.toc));
    auto written =
        co_await market::account::write_game_files(desk.account, desk.config.game_roots, std::move(plan));
    if (!written) {
        tavik::log::warn(kTarget, "the plan could not be written for the game",
                         {{"error", written.error().text()}});
        // Only a busy error counts as not done: busy() true yields false and the pass is retried;
        // any other write error yields true, so the news is recorded and this plan is not tried
        // again until the news changes.
        co_return !written.error().busy();
    }
    tavik::log::info(
        kTarget, "the plan was written for the game",
        {{"flips", files.flips}, {"places", static_cast<std::uint64_t>(written->size())}});
    co_return true;
}

boost::asio::awaitable<PlanDone> plan_step(market::desk::Desk& desk) {
    ScreenQuestion question{"/v1/views/plan", {}};
    auto asked = co_await market::account::ask_screen<PlanReply>(desk.account, std::move(question));
    if (!asked) {
        tavik::log::warn(kTarget, "the plan could not be asked for",
                         {{"error", asked.error().text()}});
        // A failed plan request still counts as done, so the news is recorded anyway.
        co_return true;
    }
    // A successful ask may still hold a case other than an answer, meaning the service was not
    // asked; that too counts as done.
    auto* answered = std::get_if<reply::Answered<PlanReply>>(&*asked);
    if (!answered) {
        tavik::log::info(kTarget, "the plan was not asked for this time");
        co_return true;
    }
    if (auto* files = std::get_if<PlanReplyFiles>(&answered->answer)) {
        // Only a files reply writes anything; nothing_sent and no_scans fall through to the log
        // line below.
        co_return co_await write_plan_for_game(desk, std::move(files->files));
    }
    tavik::log::info(kTarget, "no plan was written for the game");
    co_return true;
}

void announce(market::desk::Desk& desk) {
    auto change = market::desk::MarketChange::Newer;
    auto reached = desk.changes.send(change);
    // When the send reaches no listener it is only logged; otherwise the count reached is logged.
    if (!reached) {
        tavik::log::warn(kTarget, "the market changed before any screen was open to hear it",
                         {{"change", market::desk::change_text(change)}});
        return;
    }
    tavik::log::info(kTarget, "the market changed",
                     {{"listeners", static_cast<std::uint64_t>(*reached)},
                      {"change", market::desk::change_text(change)}});
}

}  // namespace

boost::asio::awaitable<void> refresh_pass(market::desk::Desk& desk, News& last_news) {
    ScreenQuestion question{"/v1/views/fresh", {}};
    auto asked = co_await market::account::ask_screen<Freshness>(desk.account, std::move(question));
    if (!asked) {
        tavik::log::warn(kTarget, "Tavik's server could not be asked for news of the house",
                         {{"error", asked.error().text()}});
        // An error leaves last_news untouched, so the next pass compares against the same news.
        co_return;
    }
    auto* answered = std::get_if<reply::Answered<Freshness>>(&*asked);
    if (!answered) {
        tavik::log::debug(kTarget, "Tavik's server was not asked for news this time");
        co_return;
    }
    News news = NewsFresh{std::move(answered->answer)};
    // Compared by value through the defaulted ==, down to newest_at, counted and tables; e.g. the
    // same newest_at with counted going from 3 to 4 counts as new news.
    if (news == last_news) {
        tavik::log::debug(kTarget, "Tavik's server has nothing newer for this house",
                          {{"news", log_form(news)}});
        co_return;
    }
    // A plan held back by another writer of the game's files makes the whole pass wait for the next.
    if (!co_await plan_step(desk)) co_return;
    // This check must come before the assignment below: after it last_news is never NewsNothing,
    // so swapping them would announce the first news too.
    if (!std::holds_alternative<NewsNothing>(last_news)) announce(desk);
    last_news = std::move(news);
}

boost::asio::awaitable<void> refresh_desk(market::desk::Desk& desk) {
    // Lives in the loop's frame, so news carries across passes but starts over as NewsNothing at
    // each program start.
    News last_news = NewsNothing{};
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
    for (;;) {
        // The pass comes before the wait, so the first ask happens at once on start, unlike the
        // saved-files loop.
        co_await refresh_pass(desk, last_news);
        // The interval counts from the end of the pass, so a slow pass stretches the time between
        // asks.
        timer.expires_after(desk.config.client.refresh_every);
        co_await timer.async_wait(boost::asio::use_awaitable);
    }
}

}  // namespace companion
