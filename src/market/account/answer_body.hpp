#pragma once

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffer_traits.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional/optional.hpp>
#include <boost/system/errc.hpp>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

namespace market::account {

// An answer's body as a string, read without an exception. Beast's string body reserves the whole
// Content-Length before a byte has come and throws, from inside the read and outside the request's
// coroutine, when that much memory cannot be had; this one grows with what comes, and memory it
// cannot have fails the read as an error.
struct AnswerBody {
    struct value_type {
        std::string bytes;
        // The size the body never passes (the parser's body limit): growth takes its last step
        // straight to it, so that no step copies more than half of it. That step holds the buffer
        // it leaves beside the new one, up to one and a half times the limit in all, of which only
        // the bytes that came are ever touched.
        std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    };

    class reader {
      public:
        template <bool isRequest, class Fields>
        reader(boost::beast::http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

        void init(const boost::optional<std::uint64_t>&, boost::beast::error_code& ec) { ec = {}; }

        template <class Buffers>
        std::size_t put(const Buffers& buffers, boost::beast::error_code& ec) {
            auto& bytes = body_.bytes;
            const auto had = bytes.size();
            const auto extra = boost::beast::buffer_bytes(buffers);
            // The string throws only for memory it cannot have (bad_alloc or length_error).
            try {
                const std::uint64_t need = had + extra;
                if (need > bytes.capacity()) {
                    std::uint64_t grown = std::max<std::uint64_t>(need, 2 * bytes.capacity());
                    if (grown > body_.most / 2) grown = std::max(need, body_.most);
                    bytes.reserve(grown);
                }
                bytes.resize(had + extra);
            } catch (const std::exception&) {
                ec = boost::system::errc::make_error_code(boost::system::errc::not_enough_memory);
                return 0;
            }
            boost::asio::buffer_copy(boost::asio::buffer(bytes.data() + had, extra), buffers);
            ec = {};
            return extra;
        }

        void finish(boost::beast::error_code& ec) { ec = {}; }

      private:
        value_type& body_;
    };
};

}  // namespace market::account
