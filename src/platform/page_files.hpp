#pragma once

#include "platform/asset_table.hpp"

namespace platform {

// The built page held in this program (made at build time from the page folder).
AssetTable page_files();

}  // namespace platform
