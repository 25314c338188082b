#include "base/log.hpp"
#include "companion/startup/config.hpp"

#include <cstdio>

int main() {
    tavik::log::install_from_environment();
    auto config = companion::read_config();
    if (!config) {
        std::fprintf(stderr, "tavik: %s\n", config.error().text().c_str());
        return 1;
    }
    tavik::log::info("tavik_lib::commands", "the companion started",
                     {{"server", config->client.server}, {"data_dir", config->data_dir}});
    return 0;
}
