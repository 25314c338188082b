#pragma once

#include "market/account/upload_answer.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace market::account {

// What an upload request step made of the service's answer, when it is no error.
namespace upload_reply {
struct Answered {
    UploadAnswer answer;
};
// No sign-in to send with, or the service no longer knew it and it has been ended.
struct SignedOut {};
// The service asked to wait (uploads only).
struct Busy {
    std::string says;
    std::optional<std::uint64_t> retry_after_seconds;
};
// The service refused the file for good (uploads only).
struct Declined {
    std::uint16_t status;
    std::string says;
};
// No answer at all; the step has logged it.
struct Unreachable {};
}  // namespace upload_reply

using UploadReply =
    std::variant<upload_reply::Answered, upload_reply::SignedOut, upload_reply::Busy,
                 upload_reply::Declined, upload_reply::Unreachable>;

// A progress ask never meets a busy or declining answer: those statuses are failures for it.
using ProgressReply =
    std::variant<upload_reply::Answered, upload_reply::SignedOut, upload_reply::Unreachable>;

}  // namespace market::account
