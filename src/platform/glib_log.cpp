/*
 * Installs one GLib structured-log writer. For each record it takes the domain and the message,
 * maps GLib's level flags onto the logger's levels, and forwards the record only when the logger
 * enables that level for the domain's target.
 */
#include "platform/glib_log.hpp"

#include "base/log.hpp"

#include <glib.h>

#include <mutex>

namespace platform {
namespace {

tavik::log::Level level_of(GLogLevelFlags flags) {
    using tavik::log::Level;
    // The flags are checked from most to least severe, so a record carrying several level bits
    // takes the highest; debug and any unmatched flag fall through to debug.
    if (flags & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) return Level::error;
    if (flags & G_LOG_LEVEL_WARNING) return Level::warn;
    if (flags & (G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO)) return Level::info;
    return Level::debug;
}

std::string_view field_text(const GLogField& field) {
    if (!field.value) return {};
    const auto* text = static_cast<const char*>(field.value);
    // A negative length marks a NUL-terminated value, as GLogField defines it.
    return field.length < 0 ? std::string_view(text) : std::string_view(text, field.length);
}

GLogWriterOutput write_record(GLogLevelFlags flags, const GLogField* fields, gsize count,
                              gpointer) {
    std::string_view domain;
    std::string_view message;
    for (gsize i = 0; i < count; ++i) {
        std::string_view key = fields[i].key;
        if (key == "GLIB_DOMAIN") domain = field_text(fields[i]);
        if (key == "MESSAGE") message = field_text(fields[i]);
    }
    auto level = level_of(flags);
    auto target = glib_target(domain);
    if (tavik::log::enabled(level, target)) tavik::log::event(level, target, message);
    return G_LOG_WRITER_HANDLED;
}

}  // namespace

std::string glib_target(std::string_view domain) {
    std::string target = "glib";
    if (domain.empty()) return target;
    target += "::";
    // Each byte is tested on its own, so a multibyte UTF-8 character becomes one underscore per
    // byte; the domain "Gdk-Pixbuf" gives "glib::Gdk_Pixbuf".
    for (char c : domain) {
        bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        target += plain ? c : '_';
    }
    return target;
}

void route_glib_logs() {
    // GLib aborts when the writer is set twice.
    static std::once_flag once;
    std::call_once(once, [] { g_log_set_writer_func(write_record, nullptr, nullptr); });
}

}  // namespace platform
