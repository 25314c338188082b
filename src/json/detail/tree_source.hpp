#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "json/detail/fault.hpp"
#include "json/detail/messages.hpp"
#include "json/detail/number.hpp"
#include "json/detail/source.hpp"
#include "json/detail/tree.hpp"

namespace tavik::json::detail {

// Reads values from a parsed tree; its faults carry no position. The value at the reader's place
// may be a union's content: the union's object without its tag member, or its array without the
// tag element (`skip` names that member's key, or that element).
class TreeSource {
  public:
    TreeSource(const Tree& tree, std::uint32_t node, Mode mode, Fault& fault)
        : TreeSource(tree.nodes.data(), node, 0, mode, fault) {}

    // A reader of the union content at `node` (without the member or element `skip`), from the
    // same tree and with the same fault.
    TreeSource content(std::uint32_t node, std::uint32_t skip) const {
        return TreeSource(nodes_, node, skip, Mode::content, fault_);
    }

    Mode mode() const { return mode_; }
    Fault& fault() { return fault_; }
    const Node& node() const { return nodes_[node_]; }
    std::uint32_t index() const { return node_; }

    bool peek(Shape& shape) {
        shape = shape_of(node().kind);
        return true;
    }
    bool take_string(std::string_view& text) {
        text = node().string();
        return true;
    }
    bool take_number(Number& number) {
        const Node& n = node();
        if (n.kind == NodeKind::unsigned_integer) {
            number.kind = Number::Kind::unsigned_integer;
            number.u = n.u;
        } else if (n.kind == NodeKind::signed_integer) {
            number.kind = Number::Kind::signed_integer;
            number.i = n.i;
        } else {
            number.kind = Number::Kind::floating;
            number.f = n.f;
        }
        return true;
    }
    bool take_bool(bool& value) {
        value = node().truth;
        return true;
    }
    bool take_null() { return true; }
    // Null, or an empty object where the mode allows it: what a word's one-member object may hold.
    bool unit_here() const {
        const Node& unit = node();
        if (unit.kind == NodeKind::null) return true;
        return unit.kind == NodeKind::object && unit.size == 0 && mode_ != Mode::value;
    }
    bool invalid_type(std::string_view expected) {
        return fault_.set(detail::invalid_type(describe_node(node()), expected));
    }
    bool fail_here(std::string message) { return fault_.set(std::move(message)); }
    bool fail(std::string message) { return fault_.set(std::move(message)); }
    void fix() {}

    struct Seq {
        std::uint32_t next = 0;
        std::uint64_t left = 0;
        std::uint64_t total = 0;
    };
    std::uint64_t elements(const Seq& seq) const { return seq.left; }
    bool enter_array(Seq& seq) {
        seq.next = node_ + 1;
        seq.total = node().size;
        if (skip_ != 0) {
            seq.next = next(seq.next);
            --seq.total;
        }
        seq.left = seq.total;
        return true;
    }
    bool next_element(Seq& seq, bool& has) {
        has = seq.left != 0;
        if (!has) return true;
        --seq.left;
        move_to(seq.next);
        seq.next = next(node_);
        return true;
    }
    // A record's array with elements beyond its fields.
    bool finish_record_array(Seq& seq, std::size_t consumed) {
        if (seq.left == 0) return true;
        if (mode_ == Mode::value) return fail(invalid_length(seq.total, expected_fewer_in_array));
        return fail(invalid_length(consumed + seq.left, expected_in_sequence(consumed)));
    }
    bool leave_array(Seq&, bool ok) { return ok; }

    struct Map {
        std::uint32_t next = 0;
        std::uint64_t left = 0;
        std::uint32_t skip = 0;
    };
    bool enter_object(Map& map) {
        map.next = node_ + 1;
        map.left = node().size;
        map.skip = skip_;
        return true;
    }
    void expect(Map&, std::string_view) {}
    std::uint64_t members(const Map& map) const { return map.left - (map.skip != 0 ? 1 : 0); }
    bool next_key(Map& map, bool& has, std::string_view& key) {
        if (map.left != 0 && map.next == map.skip) {
            map.next = next(map.next + 1);
            --map.left;
        }
        has = map.left != 0;
        if (!has) return true;
        --map.left;
        key = nodes_[map.next].string();
        move_to(map.next + 1);
        map.next = next(node_);
        return true;
    }
    // The key's node, for a union that keeps its tag member apart.
    std::uint32_t key_index() const { return node_ - 1; }
    bool before_value(Map&) { return true; }
    bool skip_value(Map&) { return true; }
    bool leave_object(Map&, bool ok) { return ok; }

  private:
    TreeSource(const Node* nodes, std::uint32_t node, std::uint32_t skip, Mode mode, Fault& fault)
        : nodes_(nodes), node_(node), skip_(skip), mode_(mode), fault_(fault) {}
    static Shape shape_of(NodeKind kind) {
        switch (kind) {
            case NodeKind::null:
                return Shape::null;
            case NodeKind::boolean:
                return Shape::boolean;
            case NodeKind::string:
                return Shape::string;
            case NodeKind::array:
                return Shape::array;
            case NodeKind::object:
                return Shape::object;
            default:
                return Shape::number;
        }
    }
    static std::string describe_node(const Node& node);
    std::uint32_t next(std::uint32_t index) const {
        return nodes_[index].container() ? nodes_[index].end : index + 1;
    }
    void move_to(std::uint32_t node) {
        node_ = node;
        skip_ = 0;
    }

    const Node* nodes_;
    std::uint32_t node_;
    std::uint32_t skip_;
    Mode mode_;
    Fault& fault_;
};

}  // namespace tavik::json::detail
