#include "market/account/game_files.hpp"

#include "market/folders.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace market::account {
namespace {

namespace fs = std::filesystem;
using Written = tavik::Result<std::vector<fs::path>, GameWriteError>;
using Wrote = tavik::Result<tavik::Done, GameWriteError>;

constexpr std::string_view kAddonToc = "Tavik.toc";
constexpr std::string_view kDataFolder = "Tavik_Data";
constexpr std::string_view kPlanFile = "Data.lua";
constexpr std::string_view kWritsFile = "Writs.lua";
constexpr std::string_view kDataToc = "Tavik_Data.toc";
constexpr std::string_view kTemporary = ".tmp";

std::error_code last_error() {
    return {errno, std::generic_category()};
}

GameWriteError failure(const fs::path& path, std::error_code source) {
    return {path.string(), source};
}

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

// One file of an opened data folder; every call is made relative to the folder's descriptor.
class FolderFile {
public:
    FolderFile(int folder, const fs::path& folder_path, std::string_view name)
        : folder_(folder),
          name_(name),
          temporary_(std::string(name).append(kTemporary)),
          target_path_(folder_path / name_),
          temporary_path_(folder_path / temporary_) {}

    bool exists() const {
        struct stat about {};
        return ::fstatat(folder_, name_.c_str(), &about, 0) == 0 && S_ISREG(about.st_mode);
    }

    // The whole text on disk under the temporary name before any rename, so a crash never puts an
    // empty or cut file in place. Made afresh, once a left one is gone: a link of that name is
    // never followed. Not made at all once the close has abandoned the step.
    Wrote write_temporary(tavik::Closing::Step& step, std::string_view text) const {
        int fd = -1;
        std::error_code error;
        bool made = step.make([&] {
            fd = ::openat(folder_, temporary_.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0) error = last_error();
        });
        if (!made) return closed();
        if (fd < 0) return tavik::fail(failure(temporary_path_, error));
        bool written = write_all(fd, text) && ::fsync(fd) == 0;
        error = last_error();
        if (::close(fd) != 0 && written) {
            written = false;
            error = last_error();
        }
        if (!written) return tavik::fail(failure(temporary_path_, error));
        return tavik::Done{};
    }

    Wrote rename_over() const {
        if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0)
            return tavik::fail(failure(target_path_, last_error()));
        return tavik::Done{};
    }

    // Puts the temporary in place only while no file of the name exists: one that appeared since
    // the caller looked (another program, the game) is kept. A temporary left under its name
    // (linked, or not placed) goes with the set's others.
    Wrote place_unless_present() const {
        int moved = ::renameat2(folder_, temporary_.c_str(), folder_, name_.c_str(),
                                RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename still refuses a link over an existing
            // name.
            moved = ::linkat(folder_, temporary_.c_str(), folder_, name_.c_str(), 0);
            if (moved != 0 && errno != EEXIST) return rename_over();
        }
        if (moved == 0) return tavik::Done{};
        if (errno != EEXIST) return tavik::fail(failure(target_path_, last_error()));
        if (exists()) return tavik::Done{};
        // Something that is no file holds the name (a folder, a broken link): the plain rename
        // meets it.
        return rename_over();
    }

    Wrote closed() const {
        return tavik::fail(failure(target_path_, make_error_code(GameWriteHeld::closing)));
    }

private:
    static bool write_all(int fd, std::string_view text) {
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

    int folder_;
    std::string name_;
    std::string temporary_;
    fs::path target_path_;
    fs::path temporary_path_;
};

// Every temporary of ours in the folder, whichever file it was for: a write holding the folder's
// lock finds only those that an earlier write left behind (ended by a crash, a kill, or the close
// past the end of the process) and its own.
Wrote remove_temporaries(int folder, const fs::path& path) {
    for (auto name : {kPlanFile, kWritsFile, kDataToc}) {
        auto temporary = std::string(name).append(kTemporary);
        if (::unlinkat(folder, temporary.c_str(), 0) != 0 && errno != ENOENT)
            return tavik::fail(failure(path / temporary, last_error()));
    }
    return tavik::Done{};
}

// The folder's set, each file whole and synced under its temporary name; the other file only
// where it is missing.
Wrote write_temporaries(tavik::Closing::Step& step, const FolderFile& file,
                        const FolderFile& other, const FolderFile& toc, const DataFiles& files,
                        bool with_other) {
    if (auto wrote = file.write_temporary(step, files.text); !wrote) return wrote;
    if (with_other) {
        if (auto wrote = other.write_temporary(step, files.other.placeholder); !wrote) return wrote;
    }
    return toc.write_temporary(step, files.toc);
}

Wrote place(const FolderFile& file, const FolderFile& other, const FolderFile& toc,
            bool with_other) {
    if (auto placed = file.rename_over(); !placed) return placed;
    if (with_other) {
        if (auto placed = other.place_unless_present(); !placed) return placed;
    }
    return toc.rename_over();
}

// One folder's set as one step of the close: a close that has begun lets no set begin, and one
// that begins meanwhile waits for the set to be in place. Past the close's patience the set is
// abandoned before its first rename: no further temporary is made, and those made go.
Wrote fill_data_folder(int folder, const fs::path& path, const DataFiles& files,
                       tavik::Closing& closing) {
    const FolderFile file(folder, path, files.name);
    const FolderFile other(folder, path, files.other.name);
    const FolderFile toc(folder, path, kDataToc);
    auto step = closing.hold();
    if (!step) return file.closed();
    // The folder stays open and locked until the step has ended, so the undo reaches it alone.
    step->on_abandon([folder, path] { (void)remove_temporaries(folder, path); });
    if (auto removed = remove_temporaries(folder, path); !removed) return removed;
    const bool with_other = !other.exists();
    auto filled = write_temporaries(*step, file, other, toc, files, with_other);
    if (filled && !step->settle()) filled = file.closed();
    if (filled) filled = place(file, other, toc, with_other);
    // Whichever way the set ended (placed, failed part-way, abandoned), no temporary of it stays;
    // what was put in place stays. One that cannot be removed now goes with the next write.
    (void)remove_temporaries(folder, path);
    return filled;
}

}  // namespace

DataFiles plan_files(std::string data, std::string toc) {
    return {kPlanFile, std::move(data), {kWritsFile, kWritsPlaceholder}, std::move(toc)};
}

DataFiles writ_route_files(std::string writs, std::string toc) {
    return {kWritsFile, std::move(writs), {kPlanFile, kPlanPlaceholder}, std::move(toc)};
}

DataFolders DataFolders::open(const std::vector<std::string>& game_roots,
                              tavik::Closing& closing) {
    DataFolders opened;
    for (auto& path : find_data_folders(game_roots)) {
        // Made and opened as one step of the close, so that no folder appears once it has begun.
        auto step = closing.hold();
        if (!step) {
            opened.failure_ = failure(path, make_error_code(GameWriteHeld::closing));
            break;
        }
        auto folder = open_folder(std::move(path));
        if (!folder) {
            opened.failure_ = std::move(folder).error();
            break;
        }
        opened.folders_.push_back(std::move(*folder));
    }
    return opened;
}

tavik::Result<DataFolders::Folder, GameWriteError> DataFolders::open_folder(fs::path path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return tavik::fail(failure(path, ec));
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat about {};
    if (fd < 0 || ::fstat(fd, &about) != 0) {
        auto error = failure(path, last_error());
        if (fd >= 0) ::close(fd);
        return tavik::fail(std::move(error));
    }
    return Folder{std::move(path), fd, about.st_dev, about.st_ino};
}

DataFolders::~DataFolders() {
    for (auto& folder : folders_) ::close(folder.fd);
}

std::optional<GameWriteError> DataFolders::try_lock(LockCall lock) {
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        auto& folder = folders_[i];
        if (folder.locked) continue;
        // A folder reached twice is one lock: a second one taken here would wait for the first.
        bool held_already = false;
        for (std::size_t j = 0; j < i && !held_already; ++j) {
            held_already = folders_[j].device == folder.device && folders_[j].inode == folder.inode;
        }
        if (held_already) continue;
        if (lock(folder.fd, LOCK_EX | LOCK_NB) != 0) {
            // Any other reason is the file system's, and waiting would not mend it.
            auto reason = errno == EWOULDBLOCK ? make_error_code(GameWriteHeld::busy) : last_error();
            unlock(lock);
            return failure(folder.path, reason);
        }
        folder.locked = true;
    }
    return std::nullopt;
}

void DataFolders::unlock(LockCall lock) {
    for (auto& folder : folders_) {
        if (folder.locked) lock(folder.fd, LOCK_UN);
        folder.locked = false;
    }
}

tavik::Result<std::vector<fs::path>, GameWriteError> DataFolders::write(const DataFiles& files,
                                                                        tavik::Closing& closing) {
    std::vector<fs::path> written;
    for (const auto& folder : folders_) {
        if (auto wrote = fill_data_folder(folder.fd, folder.path, files, closing); !wrote) {
            return tavik::fail(std::move(wrote).error());
        }
        written.push_back(folder.path);
    }
    if (failure_) return tavik::fail(*failure_);
    return written;
}

}  // namespace market::account
