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
constexpr std::string_view kDataToc = "Tavik_Data.toc";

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
          temporary_(std::string(name) + ".tmp"),
          target_path_(folder_path / name_),
          temporary_path_(folder_path / temporary_) {}

    bool exists() const {
        struct stat about {};
        return ::fstatat(folder_, name_.c_str(), &about, 0) == 0 && S_ISREG(about.st_mode);
    }

    // The whole text on disk under the temporary name before any rename, so a crash never puts an
    // empty or cut file in place. A temporary left by an earlier write is removed first, and the new
    // one made afresh: a link of that name is never followed.
    Wrote write_temporary(std::string_view text) const {
        if (::unlinkat(folder_, temporary_.c_str(), 0) != 0 && errno != ENOENT)
            return tavik::fail(failure(temporary_path_, last_error()));
        int fd = ::openat(folder_, temporary_.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return tavik::fail(failure(temporary_path_, last_error()));
        bool written = write_all(fd, text) && ::fsync(fd) == 0;
        auto error = last_error();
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
    // the caller looked (another program, the game) is kept and the temporary dropped.
    Wrote place_unless_present() const {
        int moved = ::renameat2(folder_, temporary_.c_str(), folder_, name_.c_str(),
                                RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename still refuses a link over an existing
            // name.
            moved = ::linkat(folder_, temporary_.c_str(), folder_, name_.c_str(), 0);
            if (moved == 0)
                abandon();
            else if (errno != EEXIST)
                return rename_over();
        }
        if (moved == 0) return tavik::Done{};
        if (errno != EEXIST) return tavik::fail(failure(target_path_, last_error()));
        if (exists()) {
            abandon();
            return tavik::Done{};
        }
        // Something that is no file holds the name (a folder, a broken link): the plain rename
        // meets it.
        return rename_over();
    }

    void abandon() const { ::unlinkat(folder_, temporary_.c_str(), 0); }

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

// One file, from its temporary to its place, as one step of the close: a close that has begun
// lets no file begin, and one that begins meanwhile waits for the file to be in place.
template <class Place>
Wrote write_step(const FolderFile& file, std::string_view text, tavik::Closing& closing,
                 Place place) {
    auto step = closing.hold();
    if (!step) return file.closed();
    if (auto wrote = file.write_temporary(text); !wrote) return wrote;
    return place(file);
}

Wrote write_atomically(int folder, const fs::path& path, std::string_view name,
                       std::string_view text, tavik::Closing& closing) {
    return write_step(FolderFile(folder, path, name), text, closing,
                      [](const FolderFile& file) { return file.rename_over(); });
}

Wrote write_placeholder(int folder, const fs::path& path, OtherFile other,
                        tavik::Closing& closing) {
    return write_step(FolderFile(folder, path, other.name), other.placeholder, closing,
                      [](const FolderFile& file) { return file.place_unless_present(); });
}

Wrote fill_data_folder(int folder, const fs::path& path, const DataFiles& files,
                       tavik::Closing& closing) {
    if (auto wrote = write_atomically(folder, path, files.name, files.text, closing); !wrote)
        return wrote;
    if (!FolderFile(folder, path, files.other.name).exists()) {
        if (auto wrote = write_placeholder(folder, path, files.other, closing); !wrote)
            return wrote;
    }
    return write_atomically(folder, path, kDataToc, files.toc, closing);
}

}  // namespace

DataFiles plan_files(std::string data, std::string toc) {
    return {"Data.lua", std::move(data), {"Writs.lua", kWritsPlaceholder}, std::move(toc)};
}

DataFiles writ_route_files(std::string writs, std::string toc) {
    return {"Writs.lua", std::move(writs), {"Data.lua", kPlanPlaceholder}, std::move(toc)};
}

DataFolders DataFolders::open(const std::vector<std::string>& game_roots) {
    DataFolders opened;
    for (auto& path : find_data_folders(game_roots)) {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec) {
            opened.failure_ = failure(path, ec);
            break;
        }
        int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat about {};
        if (fd < 0 || ::fstat(fd, &about) != 0) {
            opened.failure_ = failure(path, last_error());
            if (fd >= 0) ::close(fd);
            break;
        }
        opened.folders_.push_back({std::move(path), fd, about.st_dev, about.st_ino});
    }
    return opened;
}

DataFolders::~DataFolders() {
    for (auto& folder : folders_) ::close(folder.fd);
}

std::optional<fs::path> DataFolders::try_lock() {
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        auto& folder = folders_[i];
        if (folder.locked) continue;
        // A folder reached twice is one lock: a second one taken here would wait for the first.
        bool held_already = false;
        for (std::size_t j = 0; j < i && !held_already; ++j) {
            held_already = folders_[j].device == folder.device && folders_[j].inode == folder.inode;
        }
        if (held_already) continue;
        if (::flock(folder.fd, LOCK_EX | LOCK_NB) != 0) {
            unlock();
            return folder.path;
        }
        folder.locked = true;
    }
    return std::nullopt;
}

void DataFolders::unlock() {
    for (auto& folder : folders_) {
        if (folder.locked) ::flock(folder.fd, LOCK_UN);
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
