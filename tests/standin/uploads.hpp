#pragma once

#include "exchange.hpp"

namespace standin {

// POST "/v1/uploads": checks that the body is one whole Zstandard frame sent with the upload's
// headers and a bearer, keeps what it unpacks to, and answers 202 "queued" with a new id.
Answer take_upload(const Received& request);

// GET "/v1/uploads/<id>": "done" for a kept upload, with every count set to its number of lines;
// 404 for an id it never gave.
Answer upload_progress(const Received& request);

// GET "/v1/views/fresh": the house's news follows the uploads, so that every upload taken is news:
// "no_scans" before the first, then "scanned" with the number of uploads and of lines taken.
Answer house_news(const Received& request);

}  // namespace standin
