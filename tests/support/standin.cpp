#include "support/standin.hpp"

#include "standin/hex.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace tavik::test {
namespace {

namespace json = boost::json;

// Appends the system's message only when errno is nonzero, so callers set errno to 0 before a step
// whose failure has no system cause; otherwise a stale errno would be reported.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("stand-in: " + what +
                             (errno ? std::string(": ") + std::strerror(errno) : ""));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    // Takes ownership of `fd`; a negative value is kept but never closed, so a failed `socket()`
    // can be wrapped first and checked through `get()`.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Neither copyable nor movable, so each descriptor is closed exactly once.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// `port` is in host order and converted here; port 0 lets `bind` pick any free port.
sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The names the script entry's "act" field carries; the return after the switch covers values
// outside the enum.
std::string_view act_name(StandinAnswer::Act act) {
    switch (act) {
        case StandinAnswer::Act::answer:
            return "answer";
        case StandinAnswer::Act::close:
            return "close";
        case StandinAnswer::Act::silent:
            return "silent";
        case StandinAnswer::Act::stall:
            return "stall";
        case StandinAnswer::Act::cut:
            return "cut";
        case StandinAnswer::Act::endless:
            return "endless";
    }
    return "answer";
}

// Each header is a two-element array [name, value]; another shape makes the boost accessors throw.
StandinHeaders headers_from(const json::value& value) {
    StandinHeaders headers;
    for (const auto& pair : value.as_array()) {
        headers.emplace_back(pair.as_array().at(0).as_string(), pair.as_array().at(1).as_string());
    }
    return headers;
}

// The four-iterator `std::equal` is false when the lengths differ; the cast to unsigned char keeps
// `tolower` defined for bytes above 127.
bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<std::string> StandinRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (same_name(key, name)) return value;
    }
    return std::nullopt;
}

Standin::Standin() : Standin(Options{}) {}

// `argv` points into the strings of `args`, which stay alive through the fork until `execv` copies
// them.
Standin::Standin(Options options) : tls_(options.tls.has_value()) {
    std::vector<std::string> args{TAVIK_BINARY_DIR "/standin"};
    if (options.samples)
        args.insert(args.end(), {"--samples", TAVIK_SOURCE_DIR "/tests/standin/samples"});
    if (options.tls)
        args.insert(args.end(),
                    {"--tls", options.tls->first.string(), options.tls->second.string()});
    if (options.script_file) args.insert(args.end(), {"--script", options.script_file->string()});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The child's standard output becomes the write end of this pipe, so the parent can read the
    // port it prints.
    int out[2];
    if (::pipe(out) != 0) fail("no pipe for its output");
    pid_ = ::fork();
    if (pid_ < 0) fail("it could not be started");
    // In the child: if `execv` fails, `_exit(127)` ends it, and the parent then reads no port
    // line.
    if (pid_ == 0) {
        // It must not outlive a test program that crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent closed its write end above, so `read` sees end-of-file once the child exits
    // without printing.
    Descriptor reader(out[0]);
    std::string line;
    char byte = 0;
    while (::read(reader.get(), &byte, 1) == 1 && byte != '\n') line += byte;
    errno = 0;
    // The port line must be all digits, e.g. "40123\n" gives port 40123; anything else stops and
    // reaps the child before throwing.
    if (line.empty() || !std::all_of(line.begin(), line.end(), ::isdigit)) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        fail("it gave no port (is " + args[0] + " built?)");
    }
    port_ = static_cast<std::uint16_t>(std::stoul(line));
}

// `pid_` is positive only after a successful fork; `waitpid` reaps the child so it does not linger
// as a zombie.
Standin::~Standin() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string Standin::base() const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

// Headers become a JSON object, so repeated names keep only the last value; the body goes as hex
// so any bytes survive JSON.
void Standin::script(std::string_view method, std::string_view path, const StandinAnswer& answer,
                     std::optional<unsigned> times) {
    const auto headers_object = [](const StandinHeaders& headers) {
        json::object object;
        for (const auto& [name, value] : headers) object[name] = value;
        return object;
    };
    json::object entry{{"method", method},
                       {"path", path},
                       {"status", answer.status},
                       {"headers", headers_object(answer.headers)},
                       {"body_hex", standin::to_hex(answer.body)},
                       {"delay_ms", answer.delay.count()},
                       {"act", act_name(answer.act)}};
    // "times", "cut_at" and the interim fields are sent only when set.
    if (times) entry["times"] = *times;
    if (answer.cut_at) entry["cut_at"] = *answer.cut_at;
    if (!answer.interim.empty()) {
        entry["interim"] = json::array(answer.interim.begin(), answer.interim.end());
        entry["interim_headers"] = headers_object(answer.interim_headers);
    }
    control("POST", "/_standin/script", json::serialize(entry));
}

// When `from_hex` yields no value, the request's body is read as empty.
std::vector<StandinRequest> Standin::requests() const {
    std::vector<StandinRequest> requests;
    const auto received = json::parse(control("GET", "/_standin/requests", ""));
    for (const auto& entry : received.as_array()) {
        const auto& object = entry.as_object();
        auto body = standin::from_hex(object.at("body_hex").as_string());
        requests.push_back({std::string(object.at("method").as_string()),
                            std::string(object.at("target").as_string()),
                            headers_from(object.at("headers")), body.value_or("")});
    }
    return requests;
}

void Standin::reset() {
    control("POST", "/_standin/reset", "");
}

std::string Standin::control(std::string_view method, std::string_view path,
                             std::string_view body) const {
    if (tls_)
        throw std::logic_error(
            "stand-in: the control paths of an https stand-in are not spoken here");
    errno = 0;
    Descriptor socket(::socket(AF_INET, SOCK_STREAM, 0));
    const auto address = loopback(port_);
    if (socket.get() < 0 ||
        ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        fail("its control path could not be reached");
    }
    std::string request = std::string(method) + " " + std::string(path) +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: "
                          "application/json\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
    // `send` may write only part of the request, so this loops; MSG_NOSIGNAL makes a closed peer
    // give an error instead of a SIGPIPE that would kill the test program.
    for (std::size_t sent = 0; sent < request.size();) {
        const auto n =
            ::send(socket.get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) fail("its control request could not be sent");
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char chunk[4096];
    for (ssize_t n; (n = ::recv(socket.get(), chunk, sizeof chunk, 0)) > 0;)
        answer.append(chunk, static_cast<std::size_t>(n));
    // The body starts after the blank line that ends the head, 4 bytes past `split`.
    const auto split = answer.find("\r\n\r\n");
    if (split == std::string::npos) fail("its control answer was cut short");
    errno = 0;
    const auto content = answer.substr(split + 4);
    // Only the exact status line prefix "HTTP/1.1 200" counts as success; the body is returned as
    // received.
    if (!answer.starts_with("HTTP/1.1 200"))
        fail("it refused " + std::string(path) + ": " + content);
    return content;
}

std::uint16_t closed_port() {
    errno = 0;
    // The socket stays bound, never listening, until the program ends: connections to the port
    // are refused, and no stand-in of a test running beside this one can take it meanwhile.
    static std::deque<Descriptor> kept;
    // A deque never relocates its elements on `emplace_back`, so the held descriptors stay where
    // they are.
    auto& socket = kept.emplace_back(::socket(AF_INET, SOCK_STREAM, 0));
    auto address = loopback(0);
    socklen_t size = sizeof address;
    // `getsockname` reads back the port the kernel chose for port 0, in network order, which
    // `ntohs` converts.
    if (socket.get() < 0 ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        fail("no free port could be found");
    }
    return ntohs(address.sin_port);
}

}  // namespace tavik::test
