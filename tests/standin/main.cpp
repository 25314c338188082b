// The stand-in service: answers like the Tavik service on loopback, from a script the tests write
// through its control paths (see service.hpp), from request handlers and from sample files.
//
//   standin [--port N] [--samples DIR] [--script FILE] [--tls CERT KEY]
//
// It listens on 127.0.0.1 (port N, or a free one), writes the port alone on the first line of its
// standard output, and logs one line per request on standard error.

#include "service.hpp"
#include "session.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/json/parse.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// A port of 0 lets the system pick a free one at bind time.
struct Options {
    unsigned short port = 0;
    std::optional<std::filesystem::path> samples;
    std::optional<std::filesystem::path> script;
    std::optional<std::pair<std::string, std::string>> tls;
};

// Each flag takes its values from the following arguments. An unknown flag, or a flag that lacks
// its values, rejects the whole command line, and main then prints usage and exits with 2. For
// example, "--tls cert.pem" alone fails because it needs two values.
std::optional<Options> read_options(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_next = i + 1 < args.size();
        if (args[i] == "--port" && has_next) {
            options.port = static_cast<unsigned short>(std::stoul(args[++i]));
        } else if (args[i] == "--samples" && has_next) {
            options.samples = args[++i];
        } else if (args[i] == "--script" && has_next) {
            options.script = args[++i];
        } else if (args[i] == "--tls" && i + 2 < args.size()) {
            // The first value is the certificate chain file and the second is the private key
            // file.
            options.tls.emplace(args[i + 1], args[i + 2]);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// The script is loaded before the listener opens, so the very first request already sees it.
// Unreadable files, JSON that does not parse, and entries that are refused all throw, and main
// turns that into exit code 1.
void load_script(standin::Service& service, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("the script " + file.string() + " could not be opened");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (auto error = service.script().add(boost::json::parse(text))) {
        throw std::runtime_error("the script " + file.string() + " is wrong: " + *error);
    }
}

// This is the completion handler for each coroutine. A null pointer means the coroutine ended
// normally. Otherwise the failure is logged and the process keeps serving the other connections.
void report_failure(std::exception_ptr thrown) {
    if (!thrown) return;
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& e) {
        std::cerr << "standin: a connection failed: " << e.what() << '\n';
    }
}

// Each accepted socket gets its own coroutine on the same executor, so connections interleave on
// the single thread. An accept error throws out of the loop and ends accepting.
asio::awaitable<void> accept(tcp::acceptor& acceptor, standin::Service& service,
                             asio::ssl::context* tls) {
    for (;;) {
        auto socket = co_await acceptor.async_accept(asio::use_awaitable);
        auto executor = acceptor.get_executor();
        if (tls) {
            // The service and the TLS context are held by reference. They live in main until
            // io.run returns.
            asio::co_spawn(executor, standin::serve_tls(std::move(socket), *tls, service),
                           report_failure);
        } else {
            asio::co_spawn(executor, standin::serve(std::move(socket), service), report_failure);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // argv + 1 skips the program's own name.
    const auto options = read_options({argv + 1, argv + argc});
    if (!options) {
        std::cerr << "usage: standin [--port N] [--samples DIR] [--script FILE] [--tls CERT KEY]\n";
        return 2;
    }
    try {
        // Without --samples, requests that the script and the handlers do not answer get a 404.
        standin::Service service(options->samples);
        if (options->script) load_script(service, *options->script);

        std::optional<asio::ssl::context> tls;
        if (options->tls) {
            // Both files are read as PEM. A missing or bad file throws and exits with 1.
            tls.emplace(asio::ssl::context::tls_server);
            tls->use_certificate_chain_file(options->tls->first);
            tls->use_private_key_file(options->tls->second, asio::ssl::context::pem);
        }

        // A concurrency hint of one matches Service, which is used without locks.
        asio::io_context io(1);
        tcp::acceptor acceptor(io,
                               tcp::endpoint(asio::ip::make_address("127.0.0.1"), options->port));
        // The port is printed after the bind, so with port 0 it is the one the system chose.
        // std::endl flushes, so a process reading the pipe sees the port at once.
        std::cout << acceptor.local_endpoint().port() << std::endl;
        // A null TLS pointer makes accept serve plain TCP.
        asio::co_spawn(io, accept(acceptor, service, tls ? &*tls : nullptr), report_failure);
        // Blocks for as long as the accept loop or any connection has work.
        io.run();
    } catch (const std::exception& e) {
        // Setup failures, such as a script, certificate or bind error, exit with 1, which keeps
        // them apart from the usage error's 2.
        std::cerr << "standin: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
