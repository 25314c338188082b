/*
 * Lists the members of one JSON object without reading their values into types. raw_members
 * refuses texts over the length limit, runs read_members over a TextSource and then requires the
 * source to be at its end; any fault lands in the shared Fault and becomes a ReadError with its
 * position. read_members copies each name, and takes each value as the slice of the original text
 * that skip passes over.
 */
#include "json/members.hpp"

#include "json/detail/text_source.hpp"
#include "json/read.hpp"

namespace tavik::json {
namespace {

bool read_members(detail::TextSource& source, std::vector<RawMember>& members) {
    detail::Shape shape;
    if (!source.peek(shape)) return false;
    // A text that holds any value other than an object fails here, as of the wrong type, naming "a
    // map".
    if (shape != detail::Shape::object) return source.invalid_type("a map");
    detail::TextSource::Map map;
    if (!source.enter_object(map)) return false;
    bool ok = true;
    for (;;) {
        bool has = false;
        std::string_view name;
        ok = source.next_key(map, has, name);
        // A failed key read and the object's end both stop the loop; ok tells the two apart for
        // leave_object.
        if (!ok || !has) break;
        // The name may stand in the reader's scratch buffer, which the value's strings reuse.
        RawMember& member = members.emplace_back(RawMember{std::string(name), {}});
        ok = source.before_value(map);
        if (!ok) break;
        source.next_byte();
        // The value's slice starts at the offset taken after before_value and next_byte, and ends
        // where skip stops.
        const std::size_t start = source.offset();
        ok = source.skip();
        if (!ok) break;
        // A view into the caller's text, so a member's value is usable only while that text lives.
        member.value = source.text().substr(start, source.offset() - start);
    }
    return source.leave_object(map, ok);
}

}  // namespace

Result<std::vector<RawMember>, ReadError> raw_members(std::string_view text) {
    if (text.size() > detail::longest_text) {
        return fail(ReadError{std::string(detail::too_long), std::nullopt});
    }
    detail::Fault fault;
    detail::TextSource source(text, fault);
    std::vector<RawMember> members;
    // end fails when anything but white space follows the object.
    if (read_members(source, members) && source.end()) return members;
    return fail(detail::to_read_error(fault, text));
}

}  // namespace tavik::json
