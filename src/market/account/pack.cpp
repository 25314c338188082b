/*
 * Reads a saved file whole and compresses it into one Zstandard frame, returning failures as
 * PackError values. `read_whole` uses a raw descriptor that `OpenFile` closes on every return,
 * `compress` builds a fresh context per call that `ContextFreer` releases, and `pack_saved_file`
 * chains the two.
 */
#include "market/account/pack.hpp"

#include <zstd.h>
#include <zstd_errors.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <memory>
#include <new>

namespace market::account {
namespace {

struct OpenFile {
    int fd;
    ~OpenFile() { ::close(fd); }
};

struct ContextFreer {
    void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
};

tavik::Result<std::string, std::error_code> read_whole(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return tavik::fail(std::error_code(errno, std::generic_category()));
    OpenFile open_file{fd};

    std::string contents;
    struct stat about {};
    // The size is only a hint for reserving: the loop below reads until end of file, so a size of
    // 0, or one that changes meanwhile, still yields every byte read.
    if (::fstat(fd, &about) == 0 && about.st_size > 0) {
        try {
            contents.reserve(static_cast<std::size_t>(about.st_size));
        } catch (const std::bad_alloc&) {
            return tavik::fail(std::make_error_code(std::errc::not_enough_memory));
        } catch (const std::length_error&) {
            return tavik::fail(std::make_error_code(std::errc::not_enough_memory));
        }
    }
    char chunk[64 * 1024];
    for (;;) {
        auto n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            // A read cut short by a signal is retried, not failed.
            if (errno == EINTR) continue;
            return tavik::fail(std::error_code(errno, std::generic_category()));
        }
        contents.append(chunk, static_cast<std::size_t>(n));
    }
    return contents;
}

PackError pack_failure(std::size_t code) {
    return {PackError::Pack{ZSTD_getErrorName(code)}};
}

// For failures found outside a zstd call, such as a context that could not be made.
PackError pack_failure(ZSTD_ErrorCode code) {
    return {PackError::Pack{ZSTD_getErrorString(code)}};
}

tavik::Result<std::string, PackError> compress(const std::string& contents, std::int32_t level) {
    std::unique_ptr<ZSTD_CCtx, ContextFreer> context(ZSTD_createCCtx());
    if (!context) return tavik::fail(pack_failure(ZSTD_error_memory_allocation));
    if (auto code = ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, level);
        ZSTD_isError(code)) {
        return tavik::fail(pack_failure(code));
    }
    if (auto code = ZSTD_CCtx_loadDictionary(context.get(), nullptr, 0); ZSTD_isError(code)) {
        return tavik::fail(pack_failure(code));
    }
    // compressBound is the worst-case frame size, so one compress2 call always fits, and the
    // buffer is then trimmed to what was written.
    std::string frame(ZSTD_compressBound(contents.size()), '\0');
    auto size =
        ZSTD_compress2(context.get(), frame.data(), frame.size(), contents.data(), contents.size());
    if (ZSTD_isError(size)) return tavik::fail(pack_failure(size));
    frame.resize(size);
    return frame;
}

}  // namespace

tavik::Result<std::string, PackError> pack_saved_file(std::filesystem::path path,
                                                      std::int32_t level) {
    auto contents = read_whole(path);
    // Read failures keep the path and errno, and compression failures pass through as Pack.
    if (!contents) return tavik::fail(PackError{PackError::Read{path.string(), contents.error()}});
    return compress(*contents, level);
}

}  // namespace market::account
