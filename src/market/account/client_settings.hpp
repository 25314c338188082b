#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace market::account {

using Seconds = std::chrono::seconds;

// The settings of the service client and the outbox; the start-up layer fills `server` from the
// environment, the rest are fixed.
struct ClientSettings {
    std::string server;
    std::string device = "Tavik companion";
    std::string user_agent = "tavik-companion/0.1.0";
    Seconds sign_in_window{600};
    Seconds request_timeout{15};
    Seconds saved_files_every{20};
    Seconds settle{5};
    Seconds upload_timeout{180};
    Seconds default_pause{120};
    Seconds refresh_every{30};
    // How long a write for the game waits for another writer of a data folder.
    std::chrono::milliseconds game_files_patience{5000};
    std::uint32_t pack_level = 12;
    std::uint32_t most_asks = 30;
};

}  // namespace market::account
