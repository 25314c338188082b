#pragma once

#include "exchange.hpp"
#include "script.hpp"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace standin {

// Paths under this prefix drive the stand-in itself and are never recorded:
//   POST /_standin/script    one entry or an array of entries (see `Script`) as JSON
//   GET  /_standin/requests  every recorded request, oldest first, as a JSON array
//   POST /_standin/reset     forgets the script and the recorded requests
inline constexpr std::string_view control_prefix = "/_standin/";

// The stand-in's whole state. It runs on one thread, so nothing here is locked.
class Service {
  public:
    explicit Service(std::optional<std::filesystem::path> samples) : samples_(std::move(samples)) {}

    // Records a request and picks its answer: the script first, then a handler, then a sample,
    // else a 404 refusal.
    Answer respond(const Received& request);

    Script& script() { return script_; }

  private:
    Answer control(const Received& request);

    Script script_;
    std::vector<Received> received_;
    std::optional<std::filesystem::path> samples_;
};

}  // namespace standin
