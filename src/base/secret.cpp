#include "base/secret.hpp"

#include <openssl/crypto.h>

namespace tavik {

void wipe(std::string& text) {
    // The whole capacity, so that bytes left by an earlier, longer value go too.
    OPENSSL_cleanse(text.data(), text.capacity());
}

}  // namespace tavik
