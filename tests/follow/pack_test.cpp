/*
 * Checks that packing a saved file gives one compressed frame that unpacks to exactly the same
 * bytes. It also checks that a path which can't be read becomes a read error naming that path, and
 * pins the text each kind of pack error shows. The local unpack helper reads the size stated in
 * the frame and decompresses, failing the test if the size is unknown or decompression reports an
 * error.
 */
#include "market/account/pack.hpp"

#include "temp_tree.hpp"

#include <gtest/gtest.h>
// The frame header reader is part of the library's advanced interface.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>

namespace {

using market::account::pack_saved_file;
using market::account::PackError;

std::string unpack(const std::string& frame) {
    auto size = ZSTD_getFrameContentSize(frame.data(), frame.size());
    // The packer must record the content size in the frame, or the output buffer below could not
    // be sized.
    EXPECT_NE(size, ZSTD_CONTENTSIZE_UNKNOWN);
    EXPECT_NE(size, ZSTD_CONTENTSIZE_ERROR);
    std::string out(size, '\0');
    auto n = ZSTD_decompress(out.data(), out.size(), frame.data(), frame.size());
    EXPECT_FALSE(ZSTD_isError(n)) << ZSTD_getErrorName(n);
    out.resize(n);
    return out;
}

TEST(Packing, OneFrameThatGivesBackTheFileExactly) {
    std::string scans = "Quillmark_Saved = {\r\n";
    for (int i = 0; i < 5000; ++i)
        scans += "  [" + std::to_string(i) + "] = \"17:42:\xe2\x82\xac\",\n";
    scans += "}\n";
    // Three contents: empty, the large text with a CRLF on its first line, and three raw bytes
    // that include a zero, so nothing may be treated as text.
    for (const auto& contents : {std::string(), scans, std::string("\0\xff\x01", 3)}) {
        follow_test::TempTree tree;
        auto saved = tree.file("Quillmark.lua", contents);

        auto frame = pack_saved_file(saved, 12);

        ASSERT_TRUE(frame.ok()) << frame.error().text();
        // The size of the first frame equals the whole output, so the packer writes exactly one
        // frame with nothing after it.
        EXPECT_EQ(ZSTD_findFrameCompressedSize(frame->data(), frame->size()), frame->size());
        ZSTD_frameHeader header{};
        ASSERT_EQ(ZSTD_getFrameHeader(&header, frame->data(), frame->size()), 0u);
        // No checksum and no dictionary, so the frame can be unpacked with nothing but itself.
        EXPECT_EQ(header.checksumFlag, 0u);
        EXPECT_EQ(header.dictID, 0u);
        EXPECT_EQ(header.frameContentSize, contents.size());
        EXPECT_EQ(unpack(*frame), contents);
    }
}

TEST(Packing, AMissingOrUnreadableFileIsAReadFailureNamingIt) {
    follow_test::TempTree tree;
    auto folder = tree.folder("Quillmark.lua");
    // A path that does not exist and a folder named like the file must fail in the same way.
    for (const auto& path : {tree / "gone.lua", folder}) {
        auto frame = pack_saved_file(path, 12);

        ASSERT_FALSE(frame.ok());
        auto* read = std::get_if<PackError::Read>(&frame.error().cause);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->path, path.string());
        // The text joins the path and the system error's message.
        EXPECT_EQ(frame.error().text(),
                  path.string() + " could not be read: " + read->source.message());
    }
}

TEST(Packing, ErrorTexts) {
    using market::account::AccountError;
    using market::account::ClientError;
    EXPECT_EQ(PackError{PackError::Clock{}}.text(), "the clock reads too far ahead to wait from");
    // Pins the length at 42 bytes so that no stray spaces or punctuation slip into the text.
    EXPECT_EQ(PackError{PackError::Clock{}}.text().size(), 42u);
    EXPECT_EQ(PackError{PackError::Stopped{"cancelled"}}.text(),
              "packing the saved file stopped: cancelled");
    EXPECT_EQ(PackError{PackError::Pack{"Allocation error : not enough memory"}}.text(),
              "the saved file could not be packed to send: Allocation error : not enough memory");
    AccountError account{ClientError{ClientError::Shape{"missing field `state`"}}};
    // An account error keeps its own text and is not wrapped in more words.
    EXPECT_EQ(PackError{PackError::Account{account}}.text(), account.text());
}

}  // namespace
