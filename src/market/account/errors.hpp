#pragma once

#include <cstdint>
#include <string>
#include <variant>

// The failures of the account side: calls to the service, the kept sign-in, the browser sign-in
// and the page opener. Each text is what the log's `error` field and the page show.
namespace market::account {

// The HTTP client's own failure, already in words.
struct HttpError {
    std::string text;
};

struct ClientError {
    struct Build {
        HttpError error;
    };
    struct Unreached {
        HttpError error;
    };
    struct Unread {
        HttpError error;
    };
    struct Refused {
        std::uint16_t status;
        std::string says;
    };
    // The JSON reader's message, word for word.
    struct Shape {
        std::string error;
    };
    std::variant<Build, Unreached, Unread, Refused, Shape> cause;

    std::string text() const;
};

struct VaultError {
    // The credential store's own failure, already in words.
    struct Keychain {
        std::string error;
    };
    std::variant<Keychain> cause;

    std::string text() const;
};

struct SignInError {
    struct Random {
        std::string error;
    };
    struct Loopback {
        std::string error;
    };
    struct TimedOut {
        std::uint64_t minutes;
    };
    std::variant<Random, Loopback, TimedOut> cause;

    std::string text() const;
};

struct AccountError {
    struct Browser {
        std::string error;
    };
    struct Answer {
        std::string says;
    };
    std::variant<VaultError, ClientError, SignInError, Browser, Answer> cause;

    std::string text() const;
};

// "404 Not Found"; "<unknown status code>" after the number where no standard phrase exists.
std::string status_line(std::uint16_t status);

}  // namespace market::account
