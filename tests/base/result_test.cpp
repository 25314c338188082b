#include "base/result.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace tavik {
namespace {

struct Fault {};

template <class T, class From>
constexpr bool taken_silently = std::is_convertible_v<From, Result<T, Fault>>;

// A value becomes a Result without being named only where it would become the value itself so:
// a count is no list, a raw pointer no owner, an optional no flag.
static_assert(taken_silently<std::string, const char*>);
static_assert(taken_silently<std::string, std::string>);
static_assert(taken_silently<long, int>);
static_assert(taken_silently<Done, Failure<Fault>>);
static_assert(!taken_silently<std::vector<int>, int>);
static_assert(!taken_silently<std::unique_ptr<int>, int*>);
static_assert(!taken_silently<bool, std::optional<int>>);

TEST(Result, AValueNamedAsMadeFromAnotherTypeIsMadeInPlace) {
    Result<std::vector<int>, Fault> five(5);
    ASSERT_TRUE(five.ok());
    EXPECT_EQ(five->size(), 5u);

    Result<std::unique_ptr<int>, Fault> owned(new int(7));
    ASSERT_TRUE(owned.ok());
    EXPECT_EQ(**owned, 7);
}

}  // namespace
}  // namespace tavik
