/*
 * Builds the text that names a node's found value in a type-mismatch message, using fixed texts
 * for null and containers.
 */
#include "json/detail/tree_source.hpp"

namespace tavik::json::detail {

std::string TreeSource::describe_node(const Node& node) {
    switch (node.kind) {
        case NodeKind::null:
            return std::string(found_null);
        case NodeKind::boolean:
            return describe_bool(node.truth);
        case NodeKind::string:
            return describe_string(node.string());
        case NodeKind::array:
            return std::string(found_sequence);
        case NodeKind::object:
            return std::string(found_map);
        default:
            break;
    }
    // Any kind left here is numeric; it becomes a Number so that numbers are worded by describe,
    // as the readers word them.
    Number number;
    if (node.kind == NodeKind::unsigned_integer) {
        number.kind = Number::Kind::unsigned_integer;
        number.u = node.u;
    } else if (node.kind == NodeKind::signed_integer) {
        number.kind = Number::Kind::signed_integer;
        number.i = node.i;
    } else {
        number.kind = Number::Kind::floating;
        number.f = node.f;
    }
    return describe(number);
}

}  // namespace tavik::json::detail
