/*
 * Parses a command's argument text once into a tree whose object keys are sorted, with repeated
 * keys dropped. Arguments::read then finds an argument's value node by its key.
 */
#include "json/arguments.hpp"

#include "json/detail/text_source.hpp"
#include "json/read.hpp"

namespace tavik::json {

Result<Arguments, ReadError> Arguments::parse(std::string_view text) {
    if (text.size() > detail::longest_text) {
        return fail(ReadError{std::string(detail::too_long), std::nullopt});
    }
    auto parsed = std::make_shared<Parsed>();
    parsed->text.assign(text);
    detail::Fault fault;
    detail::TextSource source(parsed->text, fault);
    detail::Tree tree;
    if (!source.capture(tree) || !source.end()) {
        return fail(detail::to_read_error(fault, parsed->text));
    }
    parsed->tree = detail::sorted_without_repeats(std::move(tree));
    return Arguments(std::move(parsed));
}

std::optional<std::uint32_t> Arguments::find(std::string_view key) const {
    const auto& nodes = parsed_->tree.nodes;
    if (nodes.front().kind != detail::NodeKind::object) return std::nullopt;
    // Starts at node 1, the first key. Keys and values alternate here: member is a key, member + 1
    // is its value, and next(member + 1) is the node after that value. Only keys are compared, and
    // a match returns the value's node.
    for (std::uint32_t member = 1; member < nodes.front().end;
         member = parsed_->tree.next(member + 1)) {
        if (nodes[member].string() == key) return member + 1;
    }
    return std::nullopt;
}

}  // namespace tavik::json
