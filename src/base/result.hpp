#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace tavik {

// The failure side of a `Result`, kept apart so that a value and an error of the same type never mix.
template <class E>
struct Failure {
    E error;
};

template <class E>
Failure<std::decay_t<E>> fail(E&& error) {
    return {std::forward<E>(error)};
}

template <class T, class E>
class [[nodiscard]] Result;

template <class V>
inline constexpr bool is_result_part = false;
template <class F>
inline constexpr bool is_result_part<Failure<F>> = true;
template <class T, class E>
inline constexpr bool is_result_part<Result<T, E>> = true;

// A value or an error: every fallible operation of the program returns one, no exceptions cross modules.
template <class T, class E>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    // A value that T is made from is made in place: no T is moved on the way (a union's alternative
    // thus needs no move of the union, which g++ 12 takes for a read of uninitialised memory). It
    // is taken only where T takes it implicitly, however the Result is made: a coroutine's
    // `co_return 5;` makes its Result by naming it, so an explicit constructor would still make a
    // list of five there.
    template <class U>
        requires(!std::is_same_v<std::remove_cvref_t<U>, T> && !is_result_part<std::remove_cvref_t<U>> &&
                 std::is_convertible_v<U &&, T>)
    Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    // A value made from other arguments is asked for by name.
    template <class... Args>
        requires std::is_constructible_v<T, Args&&...>
    explicit Result(std::in_place_t, Args&&... args)
        : state_(std::in_place_index<0>, std::forward<Args>(args)...) {}
    template <class F>
        requires std::is_constructible_v<E, F&&>
    Result(Failure<F> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    E& error() & { return std::get<1>(state_); }
    const E& error() const& { return std::get<1>(state_); }
    E&& error() && { return std::get<1>(std::move(state_)); }

private:
    std::variant<T, E> state_;
};

// The value of an operation that gives nothing but may fail.
struct Done {
    bool operator==(const Done&) const = default;
};

}  // namespace tavik
