#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tavik {

// Overwrites a text's bytes with zeros; the compiler may not drop the writes.
void wipe(std::string& text);

// A secret text (the sign-in token, the sign-in verifier). Its bytes are overwritten with zeros
// before its memory goes back, so copies never linger in freed memory.
class SecretText {
public:
    explicit SecretText(std::string text) : text_(std::move(text)) {}
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { wipe(text_); }

    std::string_view expose() const { return text_; }

private:
    std::string text_;
};

// One shared holder: the last holder to let go wipes the secret (`drop_secret`).
using SharedSecret = std::shared_ptr<const SecretText>;

inline SharedSecret make_secret(std::string text) {
    return std::make_shared<const SecretText>(std::move(text));
}

// Lets go of a secret text now, its bytes zeroed first.
inline void drop_secret(std::string& text) {
    wipe(text);
    text.clear();
    text.shrink_to_fit();
}

}  // namespace tavik
