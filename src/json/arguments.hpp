#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/detail/fault.hpp"
#include "json/detail/tree.hpp"
#include "json/detail/tree_source.hpp"
#include "json/detail/typed_reader.hpp"
#include "json/read_error.hpp"

namespace tavik::json {

// Why a command's argument could not be read: its key is missing (or the arguments are no JSON
// object), or its value is refused with the reader's message, which carries no position.
struct ArgumentError {
    enum class Kind { missing, unreadable };

    Kind kind = Kind::missing;
    std::string message;

    bool operator==(const ArgumentError&) const = default;
};

// A command's arguments as the page sent them, parsed once. Each argument is read by its key: the
// keys of every object are taken in ascending byte order and once (the last of repeated keys
// stands); an array longer than its record is refused with "fewer elements in array"; a word's
// one-member object must hold null; a union's tag must be its word.
class Arguments {
  public:
    static Result<Arguments, ReadError> parse(std::string_view text);

    template <class T>
    Result<T, ArgumentError> read(std::string_view key) const {
        const std::optional<std::uint32_t> node = find(key);
        if (!node) return fail(ArgumentError{ArgumentError::Kind::missing, {}});
        detail::Fault fault;
        detail::TreeSource source(parsed_->tree, *node, detail::Mode::value, fault);
        T value{};
        if (detail::read_value(source, value)) return value;
        return fail(ArgumentError{ArgumentError::Kind::unreadable, std::move(fault.message)});
    }

  private:
    struct Parsed {
        std::string text;
        detail::Tree tree;
    };

    explicit Arguments(std::shared_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {}
    std::optional<std::uint32_t> find(std::string_view key) const;

    std::shared_ptr<const Parsed> parsed_;
};

}  // namespace tavik::json
