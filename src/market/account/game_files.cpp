#include "market/account/game_files.hpp"

#include "market/folders.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <utility>

namespace market::account {
namespace {

namespace fs = std::filesystem;
using Written = tavik::Result<std::vector<fs::path>, GameWriteError>;
using Wrote = tavik::Result<tavik::Done, GameWriteError>;

constexpr std::string_view kAddonToc = "Tavik.toc";
constexpr std::string_view kDataFolder = "Tavik_Data";
constexpr std::string_view kDataToc = "Tavik_Data.toc";

// Every writer of the process takes this lock: the refresh loop and the send commands write the
// same files through the same temporary names.
std::mutex& writer_lock() {
    static std::mutex lock;
    return lock;
}

std::error_code last_error() {
    return {errno, std::generic_category()};
}

GameWriteError failure(const fs::path& path, std::error_code source) {
    return {path.string(), source};
}

// Another copy of the program (started twice, or a second launch) writes through the same
// temporary names: while one holds a folder's lock file no other process writes that folder.
// The lock goes with the descriptor, so a writer that dies never leaves it held.
class FolderLock {
public:
    static tavik::Result<FolderLock, GameWriteError> take(const fs::path& folder) {
        auto path = lock_file_of(folder);
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return tavik::fail(failure(path, last_error()));
        FolderLock lock(fd);
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) return tavik::fail(failure(path, last_error()));
        }
        return lock;
    }

    FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FolderLock& operator=(FolderLock&&) = delete;
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

bool is_existing_file(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(path, ec));
}

fs::path addons_of(const fs::path& installation) {
    return installation / "Interface" / "AddOns";
}

std::vector<fs::path> find_data_folders(const std::vector<std::string>& game_roots) {
    std::vector<fs::path> targets;
    for (const auto& root : game_roots) {
        for (const auto& installation : folders::list_subfolders(root)) {
            auto addons = addons_of(installation);
            if (is_existing_file(addons / "Tavik" / kAddonToc))
                targets.push_back(addons / kDataFolder);
        }
    }
    return targets;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        auto n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The whole text on disk before the rename, so a crash never puts an empty or cut file in place.
Wrote write_temporary(const fs::path& temporary, std::string_view text) {
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return tavik::fail(failure(temporary, last_error()));
    bool written = write_all(fd, text) && ::fsync(fd) == 0;
    auto error = last_error();
    if (::close(fd) != 0 && written) {
        written = false;
        error = last_error();
    }
    if (!written) return tavik::fail(failure(temporary, error));
    return tavik::Done{};
}

Wrote rename_over(const fs::path& temporary, const fs::path& target) {
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return tavik::fail(failure(target, last_error()));
    return tavik::Done{};
}

// Puts a placeholder in place only while no file of that name exists: one that appeared since the
// caller looked (another program, the game) is kept and the placeholder dropped.
Wrote place_unless_present(const fs::path& temporary, const fs::path& target) {
    int moved =
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename still refuses a link over an existing name.
        moved = ::link(temporary.c_str(), target.c_str());
        if (moved == 0)
            ::unlink(temporary.c_str());
        else if (errno != EEXIST)
            return rename_over(temporary, target);
    }
    if (moved == 0) return tavik::Done{};
    if (errno != EEXIST) return tavik::fail(failure(target, last_error()));
    if (is_existing_file(target)) {
        ::unlink(temporary.c_str());
        return tavik::Done{};
    }
    // Something that is no file holds the name (a folder, a broken link): the plain rename meets
    // it.
    return rename_over(temporary, target);
}

Wrote write_file(const fs::path& folder, std::string_view name, std::string_view text) {
    auto target = folder / name;
    auto temporary = folder / (std::string(name) + ".tmp");
    if (auto wrote = write_temporary(temporary, text); !wrote) return wrote;
    return rename_over(temporary, target);
}

Wrote write_placeholder(const fs::path& folder, OtherFile other) {
    auto target = folder / other.name;
    auto temporary = folder / (std::string(other.name) + ".tmp");
    if (auto wrote = write_temporary(temporary, other.placeholder); !wrote) return wrote;
    return place_unless_present(temporary, target);
}

Wrote fill_data_folder(const fs::path& folder, std::string_view name, std::string_view text,
                       OtherFile other, std::string_view toc) {
    auto lock = FolderLock::take(folder);
    if (!lock) return tavik::fail(std::move(lock).error());
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return tavik::fail(failure(folder, ec));
    if (auto wrote = write_file(folder, name, text); !wrote) return wrote;
    if (!is_existing_file(folder / other.name)) {
        if (auto wrote = write_placeholder(folder, other); !wrote) return wrote;
    }
    return write_file(folder, kDataToc, toc);
}

}  // namespace

Written write_game_files(const std::vector<std::string>& game_roots, std::string_view name,
                         std::string_view text, OtherFile other, std::string_view toc) {
    std::scoped_lock hold(writer_lock());
    std::vector<fs::path> written;
    for (auto& folder : find_data_folders(game_roots)) {
        if (auto wrote = fill_data_folder(folder, name, text, other, toc); !wrote) {
            return tavik::fail(std::move(wrote).error());
        }
        written.push_back(std::move(folder));
    }
    return written;
}

Written write_plan(const std::vector<std::string>& game_roots, std::string_view data,
                   std::string_view toc) {
    return write_game_files(game_roots, "Data.lua", data, {"Writs.lua", kWritsPlaceholder}, toc);
}

Written write_writ_route(const std::vector<std::string>& game_roots, std::string_view writs,
                         std::string_view toc) {
    return write_game_files(game_roots, "Writs.lua", writs, {"Data.lua", kPlanPlaceholder}, toc);
}

fs::path lock_file_of(const fs::path& folder) {
    auto path = folder;
    path += ".lock";
    return path;
}

Wrote write_atomically(const fs::path& folder, std::string_view name, std::string_view text) {
    std::scoped_lock hold(writer_lock());
    auto lock = FolderLock::take(folder);
    if (!lock) return tavik::fail(std::move(lock).error());
    return write_file(folder, name, text);
}

}  // namespace market::account
