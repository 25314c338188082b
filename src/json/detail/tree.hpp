#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tavik::json::detail {

enum class NodeKind : std::uint8_t {
    null,
    boolean,
    unsigned_integer,
    signed_integer,
    floating,
    string,
    array,
    object
};

// One value of the parsed tree, 16 bytes. The tree is one flat vector in document order: a
// container is followed by its elements (an object by key and value for each member, duplicates
// kept), and keeps in `end` the index one past its last descendant, so that a reader steps over a
// whole value at once.
struct Node {
    NodeKind kind = NodeKind::null;
    bool truth = false;
    // Bytes of a text; elements of an array; members of an object.
    std::uint32_t size = 0;
    union {
        std::uint64_t u = 0;
        std::int64_t i;
        double f;
        const char* text;
        std::uint32_t end;
    };

    bool container() const { return kind == NodeKind::array || kind == NodeKind::object; }
    std::string_view string() const { return {text, size}; }
};

// A parsed tree. Texts without escapes point into the source text, which must outlive the tree;
// texts whose escapes were undone live in `unescaped` (a deque, so that they never move).
struct Tree {
    std::vector<Node> nodes;
    std::deque<std::string> unescaped;

    std::uint32_t open(NodeKind kind) {
        nodes.emplace_back().kind = kind;
        return static_cast<std::uint32_t>(nodes.size() - 1);
    }
    void close(std::uint32_t container, std::uint64_t count) {
        Node& node = nodes[container];
        node.size = static_cast<std::uint32_t>(count);
        node.end = static_cast<std::uint32_t>(nodes.size());
    }
    // The index of the value after the one at `index`, past all its descendants.
    std::uint32_t next(std::uint32_t index) const {
        return nodes[index].container() ? nodes[index].end : index + 1;
    }
    void add_string(std::string_view text, bool borrowed);
    void add_null() { leaf(NodeKind::null); }
    void add_bool(bool value) { leaf(NodeKind::boolean).truth = value; }
    Node& leaf(NodeKind kind) {
        Node& node = nodes.emplace_back();
        node.kind = kind;
        return node;
    }
};

// The same tree with every object's members in ascending byte order of their names, the last of
// repeated names standing: the form in which a command's arguments are read.
Tree sorted_without_repeats(Tree&& tree);

}  // namespace tavik::json::detail
