#include "base/result.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/detached.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavik {
namespace {

struct Fault {};

template <class T>
using Task = boost::asio::awaitable<Result<T, Fault>>;

// A value becomes a Result only where it would become the value itself without being named: a
// count is no list, a raw pointer no owner, an optional no flag. Asio's `co_return` makes the
// Result by naming it (direct initialisation), so no constructor may take such a value at all.
template <class T, class From>
constexpr bool taken = std::is_constructible_v<Result<T, Fault>, From>;

static_assert(taken<std::string, const char*>);
static_assert(taken<std::string, std::string>);
static_assert(taken<long, int>);
static_assert(taken<Done, Failure<Fault>>);
static_assert(std::is_convertible_v<const char*, Result<std::string, Fault>>);
static_assert(!taken<std::vector<int>, int>);
static_assert(!taken<std::unique_ptr<int>, int*>);
static_assert(!taken<bool, std::optional<int>>);

// Code that must not compile; result_refusals.test.sh builds each case on its own.
#if TAVIK_REFUSED_CASE == 1
Task<std::vector<int>> refused() { co_return 5; }
#elif TAVIK_REFUSED_CASE == 2
Task<bool> refused() { co_return std::optional<int>(0); }
#elif TAVIK_REFUSED_CASE == 3
Task<std::unique_ptr<int>> refused() { co_return new int(7); }
#elif TAVIK_REFUSED_CASE == 4
Result<std::vector<int>, Fault> refused() { return 5; }
#endif

Task<std::string> text() { co_return "abc"; }
Task<std::vector<int>> five() { co_return Result<std::vector<int>, Fault>(std::in_place, 5); }
Task<std::vector<int>> failed() { co_return fail(Fault{}); }

template <class T>
Result<T, Fault> run(Task<T> task) {
    boost::asio::io_context context;
    std::optional<Result<T, Fault>> outcome;
    boost::asio::co_spawn(
        context,
        [&]() -> boost::asio::awaitable<void> { outcome.emplace(co_await std::move(task)); },
        boost::asio::detached);
    context.run();
    return std::move(*outcome);
}

TEST(Result, ThroughCoReturnAValueIsTakenAsItIsWhereItConvertsAndMadeInPlaceWhereNamed) {
    auto abc = run(text());
    ASSERT_TRUE(abc.ok());
    EXPECT_EQ(*abc, "abc");

    auto made = run(five());
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made->size(), 5u);

    EXPECT_FALSE(run(failed()).ok());
}

TEST(Result, AValueMadeFromOtherArgumentsIsMadeInPlace) {
    Result<std::vector<int>, Fault> five(std::in_place, 5, 1);
    ASSERT_TRUE(five.ok());
    EXPECT_EQ(*five, std::vector<int>(5, 1));

    Result<std::unique_ptr<int>, Fault> owned(std::in_place, new int(7));
    ASSERT_TRUE(owned.ok());
    EXPECT_EQ(**owned, 7);
}

}  // namespace
}  // namespace tavik
