#pragma once

#include "base/result.hpp"
#include "json/declare.hpp"
#include "json/read_error.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// The service's record of how one sent saved file stands, tagged by "state".
namespace market::account {

struct UploadAnswerQueued {
    std::string upload;
};
TAVIK_RECORD(UploadAnswerQueued, upload)

struct UploadAnswerParsing {
    std::string upload;
};
TAVIK_RECORD(UploadAnswerParsing, upload)

// The three counts are the service's own; the companion only logs them.
struct UploadAnswerDone {
    std::string upload;
    std::int32_t found = 0;
    std::int32_t new_ = 0;
    std::int32_t counted = 0;
};
TAVIK_RECORD(UploadAnswerDone, upload, found, new_, counted)

struct UploadAnswerRefused {
    std::string upload;
    std::string says;
};
TAVIK_RECORD(UploadAnswerRefused, upload, says)

struct UploadAnswer
    : std::variant<UploadAnswerQueued, UploadAnswerParsing, UploadAnswerDone, UploadAnswerRefused> {
    using variant::variant;
};
TAVIK_UNION(UploadAnswer, state, queued, parsing, done, refused)

// Reads an upload's answer body; the error is the JSON reader's own.
tavik::Result<UploadAnswer, tavik::json::ReadError> read_upload_answer(std::string_view body);

}  // namespace market::account
