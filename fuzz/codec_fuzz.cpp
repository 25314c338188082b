// libFuzzer target of the codec: any bytes, read as answers, plain records and command arguments.
// Nothing may crash or trip a sanitizer, every refusal has a message, every text accepted is
// written again (in a buffer of the size counted for it), read back to the same records and
// written again to the same text, and the text reader agrees with boost::json on what is JSON at
// all.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <boost/json/error.hpp>
#include <boost/json/parse.hpp>

#include "json/arguments.hpp"
#include "json/read.hpp"
#include "json/utf8.hpp"
#include "json/write.hpp"
#include "test_records.hpp"

namespace {

[[noreturn]] void broken(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "codec fuzz: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

template <class T>
void check_written(const T& first) {
    const std::string written = tavik::json::write(first);
    if (tavik::json::detail::written_size(first) != written.size()) {
        broken("size counted before writing differs", written);
    }
    const auto again = tavik::json::read_answer<T>(written);
    if (!again.ok()) broken("written text not read back", again.error().text() + " in " + written);
    if (!(*again == first)) broken("written text read back to other records", written);
    if (tavik::json::write(*again) != written) broken("second writing differs", written);
}

template <class T>
void round_trip(std::string_view text) {
    const auto first = tavik::json::read_answer<T>(text);
    if (!first.ok()) {
        if (first.error().message.empty()) broken("refusal without a message", text);
        return;
    }
    check_written(*first);
}

template <class T>
void argument(const tavik::json::Arguments& arguments, std::string_view key) {
    const auto read = arguments.read<T>(key);
    if (read.ok()) {
        check_written(*read);
    } else if (read.error().kind == tavik::json::ArgumentError::Kind::unreadable &&
               read.error().message.empty()) {
        broken("argument refused without a message", key);
    }
}

// Our reader refuses numbers beyond the double range and nesting past 127 levels, which
// boost::json takes, and reads zero with an exponent past 32 bits as zero, which boost::json
// refuses; on everything else the two must agree.
void same_as_boost(std::string_view bytes) {
    const auto ours = tavik::json::Arguments::parse(bytes);
    boost::json::parse_options options;
    options.max_depth = 100000;
    boost::system::error_code error;
    boost::json::parse(boost::json::string_view(bytes.data(), bytes.size()), error, {}, options);
    if (ours.ok() && error && error != boost::json::error::exponent_overflow) {
        broken("accepted what boost::json refuses", error.message());
    }
    if (!ours.ok() && !error) {
        const std::string& message = ours.error().message;
        if (message != "number out of range" && message != "recursion limit exceeded") {
            broken("refused what boost::json takes", message);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = tavik::json::lossy_utf8(bytes);
    if (!tavik::json::is_valid_utf8(text)) broken("lossy text is not UTF-8", bytes);
    if (tavik::json::is_valid_utf8(bytes) && text != bytes) broken("valid text changed", bytes);

    round_trip<codec_test::Answer>(text);
    round_trip<codec_test::Filters>(text);
    round_trip<codec_test::Refusal>(text);
    round_trip<codec_test::Answer>(bytes);
    same_as_boost(bytes);

    const auto arguments = tavik::json::Arguments::parse(text);
    if (arguments.ok()) {
        argument<codec_test::Sort>(*arguments, "sort");
        argument<codec_test::Filters>(*arguments, "filters");
        argument<codec_test::Answer>(*arguments, "answer");
        argument<std::uint32_t>(*arguments, "crafts");
    }
    return 0;
}
