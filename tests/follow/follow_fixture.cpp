#include "follow_fixture.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdexcept>

namespace follow_test {

std::string FollowFixture::saved_file(const std::string& relative, const std::string& text,
                                      market::account::SystemTime modified) {
    auto path = tree.file(relative, text).string();
    set_modified(path, modified);
    return path;
}

void FollowFixture::set_modified(const std::string& path, market::account::SystemTime modified) {
    auto ticks = modified.time_since_epoch().count();
    // The arithmetic treats ticks as 100 ns units, so 15,000,000 ticks give 1 s and 500,000,000
    // ns. UTIME_OMIT leaves the access time unchanged.
    timespec times[2] = {{0, UTIME_OMIT}, {ticks / 10'000'000, (ticks % 10'000'000) * 100}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) throw std::runtime_error("no time set");
}

std::size_t FollowFixture::count_requests(std::string_view method,
                                          std::string_view path_prefix) const {
    std::size_t count = 0;
    for (const auto& request : standin.requests()) {
        // The prefix match also counts targets that carry a query.
        count += request.method == method && request.target.starts_with(path_prefix);
    }
    return count;
}

}  // namespace follow_test
