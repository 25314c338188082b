/*
 * Builds string leaves and makes a sorted copy of a parsed tree. sorted_without_repeats walks the
 * flat node vector from the root, copying scalars and arrays as they stand and rewriting each
 * object with its members in ascending key bytes, keeping only the last of equal keys. The copy
 * then takes over the unescaped texts, so each copied text pointer keeps pointing at the same
 * string.
 */
#include "json/detail/tree.hpp"

#include <algorithm>
#include <utility>

namespace tavik::json::detail {

void Tree::add_string(std::string_view text, bool borrowed) {
    // A text whose escapes were undone is copied into the deque, whose elements stay in place as
    // it grows, so the pointer stored in the node stays valid.
    if (!borrowed) text = unescaped.emplace_back(text);
    Node& node = leaf(NodeKind::string);
    node.text = text.data();
    node.size = static_cast<std::uint32_t>(text.size());
}

namespace {

// Depth is bounded by the reader's nesting limit, so the recursion is too.
void copy_sorted(const Tree& from, std::uint32_t index, Tree& to) {
    const Node& node = from.nodes[index];
    if (node.kind == NodeKind::array) {
        const std::uint32_t array = to.open(NodeKind::array);
        for (std::uint32_t element = index + 1; element < node.end; element = from.next(element)) {
            copy_sorted(from, element, to);
        }
        to.close(array, node.size);
        return;
    }
    if (node.kind != NodeKind::object) {
        to.nodes.push_back(node);
        return;
    }
    std::vector<std::uint32_t> keys;
    keys.reserve(node.size);
    // key + 1 is the key's value; next steps past that value and all its descendants to the
    // following key.
    for (std::uint32_t key = index + 1; key < node.end; key = from.next(key + 1)) {
        keys.push_back(key);
    }
    // stable_sort keeps equal keys in document order, and below each key equal to the one after it
    // is dropped: {"b":1,"a":2,"b":3} becomes {"a":2,"b":3} with a count of 2.
    std::stable_sort(keys.begin(), keys.end(), [&](std::uint32_t a, std::uint32_t b) {
        return from.nodes[a].string() < from.nodes[b].string();
    });
    const std::uint32_t object = to.open(NodeKind::object);
    std::uint64_t count = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const bool repeated =
            k + 1 < keys.size() && from.nodes[keys[k]].string() == from.nodes[keys[k + 1]].string();
        if (repeated) continue;
        copy_sorted(from, keys[k], to);
        copy_sorted(from, keys[k] + 1, to);
        ++count;
    }
    to.close(object, count);
}

}  // namespace

Tree sorted_without_repeats(Tree&& tree) {
    Tree sorted;
    sorted.nodes.reserve(tree.nodes.size());
    if (!tree.nodes.empty()) copy_sorted(tree, 0, sorted);
    sorted.unescaped = std::move(tree.unescaped);
    return sorted;
}

}  // namespace tavik::json::detail
