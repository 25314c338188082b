#pragma once

#include "market/account/client_settings.hpp"

#include <string>
#include <vector>

namespace market::desk {

// What the Desk is given at start: the folders it reads and writes and the client's settings.
struct AppConfig {
    std::string data_dir;
    std::vector<std::string> game_roots;
    std::vector<std::string> archive_dirs;
    account::ClientSettings client;
};

}  // namespace market::desk
