/*
 * Stands in for the upload side of the service. take_upload checks the bearer prefix and the
 * headers, unpacks the body as one Zstandard frame, and keeps the contents under a new id in a
 * process-wide map. upload_progress looks an id up in that map, and house_news sums over all of
 * it. Every count is a newline count of kept contents, so the three calls agree.
 */
#include "uploads.hpp"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <boost/url/decode_view.hpp>
#include <boost/url/pct_string_view.hpp>

#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace standin {
namespace {

constexpr std::string_view kUploads = "/v1/uploads/";

// What each upload unpacked to, by id; the stand-in runs on one thread.
std::map<std::string, std::string>& kept() {
    // Function-local static, created on first use and shared by every request for the life of the
    // process, with no locking.
    static std::map<std::string, std::string> uploads;
    return uploads;
}

// Compares names case-insensitively and returns the first matching header's value, or nullopt when
// none matches.
std::optional<std::string> header(const Received& request, std::string_view name) {
    for (const auto& [key, value] : request.headers) {
        if (std::equal(key.begin(), key.end(), name.begin(), name.end(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            return value;
        }
    }
    return std::nullopt;
}

Answer json_answer(std::uint16_t status, const boost::json::value& body) {
    Answer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = boost::json::serialize(body);
    return answer;
}

// The frame's contents, or why it is no single whole frame with its size in the header.
struct Unpacked {
    std::string contents;
    std::optional<std::string> fault;
};

Unpacked unpack(const std::string& body) {
    // Gives the size of the first frame only. A body longer than that carries trailing bytes and
    // is refused below.
    auto frame_size = ZSTD_findFrameCompressedSize(body.data(), body.size());
    if (ZSTD_isError(frame_size)) {
        return {{}, std::string("not a Zstandard frame: ") + ZSTD_getErrorName(frame_size)};
    }
    if (frame_size != body.size()) return {{}, "more than one frame"};
    auto size = ZSTD_getFrameContentSize(body.data(), body.size());
    // Frames written without their content size are refused, since the buffer is sized from it
    // before unpacking.
    if (size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR) {
        return {{}, "the frame does not say its size"};
    }
    std::string contents(size, '\0');
    auto n = ZSTD_decompress(contents.data(), contents.size(), body.data(), body.size());
    if (ZSTD_isError(n) || n != size) return {{}, "the frame does not unpack"};
    return {std::move(contents), std::nullopt};
}

// Counts newline characters, so a last line without one is not counted: 'a', newline, 'b' gives 1.
std::int64_t lines(const std::string& contents) {
    return static_cast<std::int64_t>(std::count(contents.begin(), contents.end(), '\n'));
}

}  // namespace

Answer take_upload(const Received& request) {
    if (!header(request, "Authorization").value_or("").starts_with("Bearer ")) {
        return refusal(401, "signed_out", "Sign in to send saved files.");
    }
    // A missing header is nullopt, which compares unequal to the string, so it gets 415. The
    // content type must match exactly, with no parameters.
    if (header(request, "Content-Encoding") != "zstd" ||
        header(request, "Content-Type") != "application/octet-stream") {
        return refusal(415, "bad_upload", "An upload is one Zstandard frame of octets.");
    }
    auto unpacked = unpack(request.body);
    if (unpacked.fault) return refusal(400, "bad_upload", *unpacked.fault);
    // Entries are only added here, so with two uploads kept the next id is up-3.
    auto id = "up-" + std::to_string(kept().size() + 1);
    kept().emplace(id, std::move(unpacked.contents));
    return json_answer(202, {{"state", "queued"}, {"upload", id}});
}

Answer upload_progress(const Received& request) {
    const auto path = request.path();
    // Takes the path after "/v1/uploads/" and checks its percent escapes. "%zz" gets 400;
    // otherwise the id is decoded before the lookup.
    auto id = boost::urls::make_pct_string_view(std::string_view(path).substr(kUploads.size()));
    if (!id) return refusal(400, "bad_upload", "The upload's id is not percent-encoded.");
    auto found = kept().find(std::string(id->decode()));
    if (found == kept().end()) return refusal(404, "not_found", "There is no such upload.");
    auto count = lines(found->second);
    return json_answer(200, {{"state", "done"},
                             {"upload", found->first},
                             {"found", count},
                             {"new", count},
                             {"counted", count}});
}

Answer house_news(const Received&) {
    if (kept().empty()) return json_answer(200, {{"kind", "no_scans"}});
    std::int64_t counted = 0;
    for (const auto& [id, contents] : kept()) counted += lines(contents);
    return json_answer(200, {{"kind", "scanned"},
                             {"newest_at", static_cast<std::int64_t>(kept().size())},
                             {"counted", counted},
                             {"tables", {{"kind", "build"}, {"build", "standin"}}}});
}

}  // namespace standin
