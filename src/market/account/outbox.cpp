/*
 * Sends the game's saved files to the service, one round at a time, and follows the uploads it has
 * already made. Each round first asks about every upload still being read, then offers each file
 * in order: it is skipped if its size and time match the ledger or it was written too recently,
 * packed on the blocking pool, checked again for changes, sent, and its answer recorded. The
 * ledger, the pending list and the pause live in the Outbox and carry from one round to the next,
 * so rounds must not overlap on the same Outbox. A busy or unreachable service sets a pause, and
 * every round before that pause ends returns zero counts without doing anything.
 */
#include "market/account/outbox.hpp"

#include "base/log.hpp"
#include "base/overloaded.hpp"
#include "base/run_blocking.hpp"
#include "market/account/account.hpp"
#include "market/account/upload_requests.hpp"

#include <sys/stat.h>
#include <cerrno>
#include <limits>

namespace market::account {
namespace {

constexpr const char* kTarget = "market::account::outbox";

// The stamp is size plus modification time floored to FileTicks, so two stamps of one unchanged
// file compare equal and any write that changes either value makes them differ.
tavik::Result<FileStamp, std::error_code> read_stamp(const std::string& file) {
    struct stat about {};
    // A failed stat turns errno into the error straight away, before any later call can overwrite
    // it.
    if (::stat(file.c_str(), &about) != 0)
        return tavik::fail(std::error_code(errno, std::generic_category()));
    auto since_epoch = std::chrono::seconds(about.st_mtim.tv_sec) +
                       std::chrono::nanoseconds(about.st_mtim.tv_nsec);
    return FileStamp{static_cast<std::uint64_t>(about.st_size),
                     SystemTime(std::chrono::floor<FileTicks>(since_epoch))};
}

// Runs the packing job on the blocking pool; a job that ends without its result is `Stopped`.
boost::asio::awaitable<tavik::Result<std::string, PackError>> pack_on(const Outbox& outbox,
                                                                      std::string file) {
    // The pool, the job and the level are copied into the job, so it holds no reference to the
    // Outbox while it runs on another thread.
    auto pool = outbox.packing;
    auto job = [pack = outbox.pack_job, file = std::move(file), level = outbox.pack_level] {
        return pack(file, level);
    };
    std::string stopped;
    // Any exception from the blocking run, such as a pool that stops before the job ends, becomes
    // a Stopped error carrying its text, so the caller sees an error result rather than a throw.
    try {
        co_return co_await tavik::run_blocking(std::move(pool), std::move(job));
    } catch (const std::exception& e) {
        stopped = e.what();
    } catch (...) {
        stopped = "the packing job ended without a result";
    }
    co_return tavik::fail(PackError{PackError::Stopped{std::move(stopped)}});
}

}  // namespace

SystemTime system_now() {
    // Floored to the same ticks as file stamps, so the round's time and a file's time compare at
    // the same precision.
    return std::chrono::floor<FileTicks>(std::chrono::system_clock::now());
}

std::optional<SystemTime> later_by(SystemTime now, std::uint64_t seconds) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t per_second = FileTicks::period::den;
    // Two overflow checks keep the sum inside int64: first that seconds times ticks per second
    // fits, then that adding it to now fits. A negative or zero now cannot overflow when a
    // non-negative pause is added, which is why the second check applies only when ticks are above
    // zero.
    if (seconds > static_cast<std::uint64_t>(most / per_second)) return std::nullopt;
    auto pause = static_cast<std::int64_t>(seconds) * per_second;
    auto ticks = now.time_since_epoch().count();
    if (ticks > 0 && pause > most - ticks) return std::nullopt;
    return now + FileTicks(pause);
}

bool check_settled(std::chrono::seconds settle, const FileStamp& stamp, SystemTime now) {
    // A file dated after the round's time means the clock went back or the file came from
    // elsewhere; it is held back until the clock passes its time rather than sent.
    if (now < stamp.modified) {
        tavik::log::warn(
            kTarget,
            "the saved file is dated after the clock, so it waits until the clock passes it",
            {{"error", "second time provided was later than self"}});
        return false;
    }
    auto age = now - stamp.modified;
    // For example, with a settle of 5 s and a file written 2 s before the round, age is 2 s, so it
    // waits; in a round 5 s or more after the write it goes.
    if (age < settle) {
        auto age_ms = std::chrono::duration_cast<std::chrono::milliseconds>(age).count();
        tavik::log::debug(
            kTarget,
            "the saved file was written a moment ago, so it is sent once the game is done with it",
            {{"age_ms", age_ms}});
        return false;
    }
    return true;
}

Outbox::Outbox(const ClientSettings& settings, boost::asio::any_io_executor blocking)
    : settle(settings.settle),
      upload_timeout(settings.upload_timeout),
      default_pause(settings.default_pause),
      pack_level(static_cast<std::int32_t>(settings.pack_level)),
      most_asks(settings.most_asks),
      packing(std::move(blocking)) {}

namespace {

// The round's working state: the outbox, the counts so far and the round's one time.
struct Round {
    Outbox& outbox;
    const Account& account;
    // One time for the whole round, so every settle check and any pause are measured from the same
    // instant however long the sends take.
    SystemTime now;
    RoundCounts counts;

    // Another "not finished" for an upload: false once it has had its share of asks.
    bool still_following(PendingUpload& upload) {
        // The count rises before the check, so with most_asks of 3 an upload stays after its first
        // two unfinished answers and is dropped on the third.
        if (++upload.asks < outbox.most_asks) return true;
        tavik::log::warn(
            kTarget,
            "Tavik's server has not finished reading a sent file, so the companion stops asking",
            {{"upload", upload.upload}});
        return false;
    }

    // True when the upload stays in the list.
    bool heard(PendingUpload& upload, const UploadAnswer& answer) {
        // Queued and parsing both count as one more ask; done and refused end the upload and count
        // it finished.
        return std::visit(tavik::Overloaded{
                              [&](const UploadAnswerQueued&) { return still_following(upload); },
                              [&](const UploadAnswerParsing&) { return still_following(upload); },
                              [&](const UploadAnswerDone& done) {
                                  tavik::log::info(kTarget, "Tavik's server read the sent file",
                                                   {{"upload", done.upload},
                                                    {"file", upload.file},
                                                    {"found", done.found},
                                                    {"new", done.new_},
                                                    {"counted", done.counted}});
                                  ++counts.finished;
                                  return false;
                              },
                              [&](const UploadAnswerRefused& refused) {
                                  tavik::log::warn(kTarget,
                                                   "Tavik's server could not use the sent file",
                                                   {{"upload", refused.upload},
                                                    {"says", refused.says},
                                                    {"file", upload.file}});
                                  ++counts.finished;
                                  return false;
                              },
                          },
                          answer);
    }

    boost::asio::awaitable<void> follow_pending() {
        // The list is taken out whole and only the uploads still followed are put back; an upload
        // whose ask fails outright is dropped for good.
        auto asking = std::exchange(outbox.pending, {});
        std::vector<PendingUpload> kept;
        for (auto& upload : asking) {
            auto asked = co_await ask_upload(account, upload.upload);
            if (!asked) {
                tavik::log::warn(
                    kTarget,
                    "a sent file's progress could not be asked, so the companion stops asking",
                    {{"error", asked.error().text()}, {"upload", upload.upload}});
                continue;
            }
            bool keep = std::visit(
                tavik::Overloaded{
                    [&](const upload_reply::Answered& answered) {
                        return heard(upload, answered.answer);
                    },
                    [&](const upload_reply::Unreachable&) { return still_following(upload); },
                    [&](const upload_reply::SignedOut&) {
                        tavik::log::info(
                            kTarget, "signed out, so the companion stops asking about a sent file",
                            {{"upload", upload.upload}});
                        return false;
                    },
                },
                *asked);
            if (keep) kept.push_back(std::move(upload));
        }
        outbox.pending = std::move(kept);
    }

    // The service took the file (200 or 202): this version is handed over for good.
    void accepted(const std::string& file, const FileStamp& stamp, const UploadAnswer& answer) {
        // The stamp goes into the ledger for every accepted answer, so this version is never
        // offered again, whatever the service goes on to say about it.
        outbox.ledger[file] = stamp;
        ++counts.sent;
        std::visit(tavik::Overloaded{
                       [&](const UploadAnswerQueued& queued) {
                           // A new pending entry starts with no asks; it is first asked about at
                           // the start of the next round.
                           outbox.pending.push_back({queued.upload, file, 0});
                       },
                       [&](const UploadAnswerParsing& parsing) {
                           outbox.pending.push_back({parsing.upload, file, 0});
                       },
                       [&](const UploadAnswerDone& done) {
                           tavik::log::info(kTarget,
                                            "Tavik's server had read this saved file before",
                                            {{"upload", done.upload},
                                             {"found", done.found},
                                             {"new", done.new_},
                                             {"counted", done.counted}});
                           ++counts.finished;
                       },
                       [&](const UploadAnswerRefused& refused) {
                           tavik::log::warn(kTarget, "Tavik's server could not use the saved file",
                                            {{"upload", refused.upload}, {"says", refused.says}});
                           ++counts.finished;
                       },
                   },
                   answer);
    }

    // Sets the pause; false when its end cannot be represented.
    bool pause_for(std::uint64_t seconds) {
        auto until = later_by(now, seconds);
        if (!until) return false;
        outbox.wait_until = *until;
        return true;
    }

    enum class Next { go_on, stop };

    // What one sent file's answer means for the round.
    tavik::Result<Next, PackError> settle_upload(const std::string& file, const FileStamp& stamp,
                                                 std::size_t bytes, UploadReply reply) {
        // The setting's count is cast to unsigned; it is the pause for a busy answer without
        // Retry-After and for an unreachable service.
        auto default_pause = static_cast<std::uint64_t>(outbox.default_pause.count());
        return std::visit(
            tavik::Overloaded{
                [&](upload_reply::Answered& answered) -> tavik::Result<Next, PackError> {
                    tavik::log::info(kTarget, "the saved file went to Tavik's server",
                                     {{"file", file}, {"bytes", bytes}});
                    accepted(file, stamp, answered.answer);
                    return Next::go_on;
                },
                [&](upload_reply::Declined& declined) -> tavik::Result<Next, PackError> {
                    tavik::log::warn(
                        kTarget,
                        "Tavik's server refused the saved file, so it is sent again only once it "
                        "changes",
                        {{"status", declined.status}, {"says", declined.says}, {"file", file}});
                    // A declined file is recorded like a sent one, so only a new stamp sends it
                    // again.
                    outbox.ledger[file] = stamp;
                    return Next::go_on;
                },
                [&](upload_reply::Busy& busy) -> tavik::Result<Next, PackError> {
                    auto seconds = busy.retry_after_seconds.value_or(default_pause);
                    tavik::log::info(kTarget,
                                     "Tavik's server asked the companion to wait before sending",
                                     {{"seconds", seconds}, {"says", busy.says}});
                    // A pause whose end overflows the clock fails the round with a Clock error
                    // rather than stopping with no pause.
                    if (!pause_for(seconds)) return tavik::fail(PackError{PackError::Clock{}});
                    return Next::stop;
                },
                [&](upload_reply::Unreachable&) -> tavik::Result<Next, PackError> {
                    if (!pause_for(default_pause))
                        return tavik::fail(PackError{PackError::Clock{}});
                    return Next::stop;
                },
                [&](upload_reply::SignedOut&) -> tavik::Result<Next, PackError> {
                    // Signed out stops the round with no pause and leaves the file out of the
                    // ledger, so it is offered again in a later round.
                    return Next::stop;
                },
            },
            reply);
    }

    boost::asio::awaitable<tavik::Result<Next, PackError>> offer(const std::string& file) {
        auto stamp = read_stamp(file);
        if (!stamp) {
            tavik::log::warn(
                kTarget,
                "a saved file's size and time could not be read, so it is not sent this time",
                {{"error", stamp.error().message()}, {"file", file}});
            co_return Next::go_on;
        }
        // A file whose stamp matches the ledger was sent or declined in that exact version, so it
        // is skipped without being read.
        if (auto known = outbox.ledger.find(file);
            known != outbox.ledger.end() && known->second == *stamp) {
            co_return Next::go_on;
        }
        if (!check_settled(outbox.settle, *stamp, now)) co_return Next::go_on;

        auto packed = co_await pack_on(outbox, file);
        if (!packed) {
            auto error = std::move(packed).error();
            auto* unreadable = std::get_if<PackError::Read>(&error.cause);
            // Only a read failure is put off to the next round; any other packing error ends the
            // whole round.
            if (!unreadable) co_return tavik::fail(std::move(error));
            tavik::log::warn(kTarget,
                             "a saved file could not be read to send, it is tried again next round",
                             {{"error", unreadable->source.message()}, {"file", unreadable->path}});
            co_return Next::go_on;
        }
        // The game may have written the file while it was read: what was read may be no whole
        // version of it, and the stamp that goes into the ledger must be the version sent.
        if (auto after = read_stamp(file); !after || *after != *stamp) {
            tavik::log::info(
                kTarget,
                "a saved file changed while it was read to send, it is tried again next round",
                {{"file", file}});
            co_return Next::go_on;
        }
        // The size is taken before the packed text is moved into the send.
        auto bytes = packed->size();
        auto sent = co_await send_upload(account, std::move(*packed), outbox.upload_timeout);
        // A send that fails as a call, rather than giving an answer, ends the round with an
        // Account error.
        if (!sent) co_return tavik::fail(PackError{PackError::Account{std::move(sent).error()}});
        co_return settle_upload(file, *stamp, bytes, std::move(*sent));
    }
};

}  // namespace

boost::asio::awaitable<tavik::Result<RoundCounts, PackError>> Outbox::round(
    const Account& account, const std::vector<std::string>& files, SystemTime now) {
    // While paused, the round neither asks about pending uploads nor offers files.
    if (wait_until && now < *wait_until) co_return RoundCounts{};
    // The pause is cleared once reached, so only a new busy or unreachable answer sets another.
    wait_until.reset();

    Round round{*this, account, now, {}};
    co_await round.follow_pending();
    for (const auto& file : files) {
        auto next = co_await round.offer(file);
        if (!next) co_return tavik::fail(std::move(next).error());
        // Files after a stop are not in the ledger and are offered again next round, in the same
        // order.
        if (*next == Round::Next::stop) break;
    }
    co_return round.counts;
}

}  // namespace market::account
