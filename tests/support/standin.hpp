#pragma once

#include <sys/types.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The tests' side of the stand-in service: starts it as a child process on a free loopback port,
// scripts its answers and reads back what it was sent. Failures throw, which fails the test.
namespace tavik::test {

using StandinHeaders = std::vector<std::pair<std::string, std::string>>;

struct StandinAnswer {
    enum class Act {
        // Status, headers and the whole body.
        answer,
        // The connection is closed without a word.
        close,
        // Nothing is ever sent.
        silent,
        // Status, headers and the first `cut_at` bytes of the body, then nothing more.
        stall,
        // Status, headers and the first `cut_at` bytes of the body, then the connection closes.
        cut,
        // Status, headers and the body again and again, never ending.
        endless,
    };

    std::uint16_t status = 200;
    StandinHeaders headers;
    // Any bytes.
    std::string body;
    std::chrono::milliseconds delay{0};
    Act act = Act::answer;
    std::optional<std::size_t> cut_at;
    // Interim statuses (1xx), each sent as a head of its own, after the delay and before the rest.
    std::vector<std::uint16_t> interim;
    // The headers of every interim head.
    StandinHeaders interim_headers;
};

struct StandinRequest {
    std::string method;
    std::string target;
    StandinHeaders headers;
    std::string body;

    // The first header of that name (case-insensitive), if any.
    std::optional<std::string> header(std::string_view name) const;
};

class Standin {
  public:
    struct Options {
        // Serve the sample answers of tests/standin/samples.
        bool samples = true;
        // Serve https with this certificate chain and key (PEM files). The control paths are then
        // behind TLS too, which this class does not speak: script such a stand-in with
        // `script_file`.
        std::optional<std::pair<std::filesystem::path, std::filesystem::path>> tls;
        // A JSON file of script entries, taken at start.
        std::optional<std::filesystem::path> script_file;
    };

    Standin();
    explicit Standin(Options options);
    ~Standin();
    Standin(const Standin&) = delete;
    Standin& operator=(const Standin&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" (https with TLS), the base to which request paths are added.
    std::string base() const;

    // Answers requests of this method ("*" for any) and path (a trailing "*" matches every path
    // that begins with the rest), `times` times or, without it, from now on.
    void script(std::string_view method, std::string_view path, const StandinAnswer& answer,
                std::optional<unsigned> times = std::nullopt);
    // Every request received since start or the last reset, oldest first.
    std::vector<StandinRequest> requests() const;
    // Forgets the script and the received requests.
    void reset();

  private:
    // One control exchange over a fresh connection; returns the answer's body, throws unless 200.
    std::string control(std::string_view method, std::string_view path,
                        std::string_view body) const;

    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    bool tls_ = false;
};

// A loopback port that nothing listens on, held so until the program ends.
std::uint16_t closed_port();

}  // namespace tavik::test
