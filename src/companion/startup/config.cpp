#include "companion/startup/config.hpp"

#include "base/overloaded.hpp"

#include <fmt/format.h>
#include <glib.h>

#include <cstdlib>
#include <string_view>

namespace companion {
namespace {

// Length of the valid UTF-8 sequence at the front of `bytes` and its code point, or 0 when the
// first byte does not start one.
std::size_t decode_one(std::string_view bytes, char32_t& point) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto tail = [&](std::size_t i) { return i < bytes.size() && (b(i) & 0xC0) == 0x80; };
    unsigned char lead = b(0);
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return 0;
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!tail(i)) return 0;
        value = (value << 6) | (b(i) & 0x3F);
    }
    bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    point = value;
    return length;
}

bool valid_utf8(std::string_view bytes) {
    char32_t point;
    while (!bytes.empty()) {
        auto n = decode_one(bytes, point);
        if (n == 0) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

// Whether a character may stand as itself in a quoted value. GLib's table rules out controls,
// format characters and unassigned points; separators other than the plain space and combining
// marks are escaped too, as they would hide or blur what is wrong with the value.
bool shows_as_itself(char32_t point) {
    if (point == ' ') return true;
    if (!g_unichar_isprint(point)) return false;
    switch (g_unichar_type(point)) {
        case G_UNICODE_SPACE_SEPARATOR:
        case G_UNICODE_LINE_SEPARATOR:
        case G_UNICODE_PARAGRAPH_SEPARATOR:
        case G_UNICODE_NON_SPACING_MARK:
        case G_UNICODE_ENCLOSING_MARK:
            return false;
        default:
            return true;
    }
}

// The quoted, escaped form of a raw value: invalid bytes as \xNN, characters that do not show as
// themselves as \u{…}.
std::string quoted(std::string_view bytes) {
    std::string out = "\"";
    char32_t point;
    while (!bytes.empty()) {
        auto n = decode_one(bytes, point);
        if (n == 0) {
            fmt::format_to(std::back_inserter(out), "\\x{:02x}", static_cast<unsigned char>(bytes[0]));
            bytes.remove_prefix(1);
            continue;
        }
        switch (point) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default:
                if (shows_as_itself(point)) {
                    out.append(bytes.substr(0, n));
                } else {
                    fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}", static_cast<std::uint32_t>(point));
                }
        }
        bytes.remove_prefix(n);
    }
    return out + "\"";
}

std::string join(std::string base, std::initializer_list<std::string_view> parts) {
    for (auto part : parts) {
        base += '/';
        base += part;
    }
    return base;
}

using ReadResult = tavik::Result<std::optional<std::string>, StartupError>;

// The data folder's fallback base: $XDG_DATA_HOME, else $HOME/.local/share. As the XDG base
// directory rules say, an empty or relative XDG_DATA_HOME counts as not set.
ReadResult read_local_data() {
    auto xdg = read_text_var("XDG_DATA_HOME");
    if (!xdg || (*xdg && (*xdg)->starts_with('/'))) return xdg;
    auto home = read_text_var("HOME");
    if (!home || !*home) return home;
    return std::optional<std::string>{join(**home, {".local", "share"})};
}

}  // namespace

std::string StartupError::text() const {
    return std::visit(
        tavik::Overloaded{
            [](const NoHome&) {
                return std::string("no home folder is set, so there is nowhere to keep the companion's sign-in");
            },
            [](const NotText& e) { return e.name + " is not valid text: " + quoted(e.value); },
        },
        cause);
}

ReadResult read_text_var(const std::string& name) {
    const char* raw = std::getenv(name.c_str());
    if (!raw) return std::optional<std::string>{};
    std::string value(raw);
    if (!valid_utf8(value)) return tavik::fail(StartupError{StartupError::NotText{name, value}});
    return std::optional<std::string>{std::move(value)};
}

tavik::Result<market::desk::AppConfig, StartupError> read_config() {
    market::desk::AppConfig config;

    auto data_dir = read_text_var("TAVIK_DATA_DIR");
    if (!data_dir) return tavik::fail(std::move(data_dir).error());
    if (*data_dir) {
        config.data_dir = **data_dir;
    } else {
        auto local = read_local_data();
        if (!local) return tavik::fail(std::move(local).error());
        if (!*local) return tavik::fail(StartupError{StartupError::NoHome{}});
        config.data_dir = join(**local, {"Corvantel", "Tavik"});
    }

    auto server = read_text_var("TAVIK_SERVER");
    if (!server) return tavik::fail(std::move(server).error());
    config.client.server = server->value_or(kDefaultServer);

    auto wow_root = read_text_var("TAVIK_WOW_ROOT");
    if (!wow_root) return tavik::fail(std::move(wow_root).error());
    if (*wow_root) {
        config.game_roots = {**wow_root};
    } else {
        // Without TAVIK_WOW_ROOT the game is looked for where Wine installs it.
        auto home = read_text_var("HOME");
        if (!home) return tavik::fail(std::move(home).error());
        if (*home) {
            auto drive = join(**home, {".wine", "drive_c"});
            config.game_roots = {join(drive, {"Program Files (x86)", "World of Warcraft"}),
                                 join(drive, {"Program Files", "World of Warcraft"})};
        }
    }

    auto archive = read_text_var("TAVIK_ARCHIVE_DIR");
    if (!archive) return tavik::fail(std::move(archive).error());
    if (*archive) {
        config.archive_dirs = {**archive};
    } else {
        auto profile = read_text_var("HOME");
        if (!profile) return tavik::fail(std::move(profile).error());
        if (*profile) config.archive_dirs = {join(**profile, {"Documents", "WoW Halvane Prices", "raw"})};
    }
    return config;
}

}  // namespace companion
