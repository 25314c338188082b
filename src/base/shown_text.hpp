#pragma once

#include <string>
#include <string_view>

// How text from outside (a server's sentence, a path, a battletag, an environment value) is shown
// to a person in a terminal or a log: never raw where it could move the cursor, recolour the
// screen, break a line or turn it around.
namespace tavik {

// Whether a character may stand as itself. GLib's table rules out controls (C0, DEL, C1 and NEL),
// format characters (bidi overrides among them) and unassigned points; separators other than the
// plain space, and combining marks, are escaped too, as they would hide or blur the text around
// them.
bool shows_as_itself(char32_t point);

// Whether the bytes are UTF-8 whose every character shows as itself.
bool shows_plainly(std::string_view bytes);

// Appends the quoted, escaped form: between double quotes, with backslash, quote, tab, CR and LF
// as backslash escapes, bytes that are not UTF-8 as \xNN and characters that do not show as
// themselves as \u{…} (lower-case hexadecimal).
void append_quoted(std::string& out, std::string_view bytes);

std::string quoted(std::string_view bytes);

}  // namespace tavik
