/*
 * Builds the companion's startup configuration from environment variables. Each variable is read
 * through read_text_var, which tells an absent value from a present one and refuses bytes that are
 * not valid UTF-8. read_config fills the data folder, the server, the game roots and the archive
 * folders in that order, returning the first error it meets. HOME supplies the fallback for the
 * data folder, the game roots and the archive folder.
 */
#include "companion/startup/config.hpp"

#include "base/overloaded.hpp"
#include "base/shown_text.hpp"
#include "json/utf8.hpp"

#include <cstdlib>
#include <string_view>

namespace companion {
namespace {

// Puts a '/' before each part, so join("/h", {"a", "b"}) gives "/h/a/b". A trailing slash on base
// is not checked, so it would be doubled.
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
    // Returns the XDG result as it stands when reading it failed or when it holds an absolute
    // path. An unset, empty or relative value falls through to HOME.
    if (!xdg || (*xdg && (*xdg)->starts_with('/'))) return xdg;
    auto home = read_text_var("HOME");
    // A failing or unset HOME is passed on unchanged, so the caller sees either the error or an
    // empty optional.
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
            [](const NotText& e) {
                return e.name + " is not valid text: " + tavik::quoted(e.value);
            },
        },
        cause);
}

ReadResult read_text_var(const std::string& name) {
    const char* raw = std::getenv(name.c_str());
    // An unset variable is an empty optional, not an error.
    if (!raw) return std::optional<std::string>{};
    std::string value(raw);
    if (!tavik::json::is_valid_utf8(value)) {
        return tavik::fail(StartupError{StartupError::NotText{name, value}});
    }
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
        // None of TAVIK_DATA_DIR, a usable XDG_DATA_HOME or HOME is set.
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
        // With no HOME, game_roots keeps the value the config was constructed with.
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
