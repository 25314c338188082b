/*
 * Parses an upload answer body into the UploadAnswer variant, which is tagged by "state", using
 * the shared JSON reader.
 */
#include "market/account/upload_answer.hpp"

#include "json/read.hpp"

namespace market::account {

tavik::Result<UploadAnswer, tavik::json::ReadError> read_upload_answer(std::string_view body) {
    return tavik::json::read_answer<UploadAnswer>(body);
}

}  // namespace market::account
