#pragma once

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffer_traits.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional/optional.hpp>

#include <cstdint>
#include <exception>
#include <string>

namespace market::account {

// An answer's body as a string, read without an exception. Beast's string body reserves the whole
// Content-Length before a byte has come and throws, from inside the read and outside the request's
// coroutine, when that much memory cannot be had; this one grows with what comes, and memory it
// cannot have fails the read as an error.
struct AnswerBody {
    using value_type = std::string;

    class reader {
      public:
        template <bool isRequest, class Fields>
        reader(boost::beast::http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

        void init(const boost::optional<std::uint64_t>&, boost::beast::error_code& ec) { ec = {}; }

        template <class Buffers>
        std::size_t put(const Buffers& buffers, boost::beast::error_code& ec) {
            const auto had = body_.size();
            const auto extra = boost::beast::buffer_bytes(buffers);
            // The string throws only for memory it cannot have (bad_alloc or length_error).
            try {
                body_.resize(had + extra);
            } catch (const std::exception&) {
                ec = boost::beast::http::error::buffer_overflow;
                return 0;
            }
            boost::asio::buffer_copy(boost::asio::buffer(body_.data() + had, extra), buffers);
            ec = {};
            return extra;
        }

        void finish(boost::beast::error_code& ec) { ec = {}; }

      private:
        value_type& body_;
    };
};

}  // namespace market::account
