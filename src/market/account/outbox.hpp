#pragma once

#include "base/result.hpp"
#include "market/account/client_settings.hpp"
#include "market/account/pack.hpp"
#include "market/account/pack_error.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace market::account {

struct Account;

// System-clock time in 100-nanosecond steps: the resolution of a saved file's last-write time.
using FileTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using SystemTime = std::chrono::time_point<std::chrono::system_clock, FileTicks>;

SystemTime system_now();

// The version of a saved file, as its metadata gives it.
struct FileStamp {
    std::uint64_t size = 0;
    SystemTime modified;

    bool operator==(const FileStamp&) const = default;
};

// An upload the service accepted but has not finished reading.
struct PendingUpload {
    std::string upload;
    std::string file;
    std::uint32_t asks = 0;
};

struct RoundCounts {
    std::uint32_t sent = 0;
    std::uint32_t finished = 0;
};

// Hands the saved price scans to the service, each version once, and follows what becomes of them.
// Lives in memory only: after a restart every saved file is sent again once.
struct Outbox {
    std::vector<PendingUpload> pending;
    std::chrono::seconds settle;
    std::chrono::seconds upload_timeout;
    std::chrono::seconds default_pause;
    std::int32_t pack_level;
    std::uint32_t most_asks;
    // Keys are the paths exactly as listed; entries are never removed.
    std::map<std::string, FileStamp> ledger;
    std::optional<SystemTime> wait_until;
    // Where packing runs: the blocking pool.
    boost::asio::any_io_executor packing;
    // What a packing job runs: `pack_saved_file`.
    std::function<tavik::Result<std::string, PackError>(std::filesystem::path, std::int32_t)>
        pack_job = pack_saved_file;

    Outbox(const ClientSettings& settings, boost::asio::any_io_executor blocking);

    // One round at the time `now`, which is the only time the round uses: follows the open
    // uploads, then sends the new and changed files of `files` that have settled, in order.
    // Rounds must not overlap.
    boost::asio::awaitable<tavik::Result<RoundCounts, PackError>> round(
        const Account& account, const std::vector<std::string>& files, SystemTime now);
};

// Whether a changed saved file has been left alone for `settle` at `now`; logs why not.
bool check_settled(std::chrono::seconds settle, const FileStamp& stamp, SystemTime now);

// `now` plus `pause`, or nothing when the sum lies beyond what the clock can hold.
std::optional<SystemTime> later_by(SystemTime now, std::uint64_t seconds);

}  // namespace market::account
