// Builds the table of page files held in the program: every file of the built page, Brotli-packed,
// under its path in the page's origin, with a perfect hash over the paths and the CSP hashes of the
// script bundles. Runs at build time:
//   make_page_table <page folder> <output .cpp> <function name>
// The output is rewritten only when its text changes, so an unchanged page compiles nothing.

#include "platform/page_hash.hpp"

#include <brotli/encode.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Files are grouped into ceil(n / 5) buckets, each given one displacement pair; 12 files, for
// example, make 3 buckets.
constexpr std::uint32_t kEntriesPerBucket = 5;
// Quality 11 is Brotli's highest, and a window of 22 bits is 4 MiB; the packed streams must be
// unpacked with a window at least as large.
constexpr int kQuality = 11;
constexpr int kWindowBits = 22;

// `path` is the file's path under the page's origin, beginning with "/", and `stream` is its
// Brotli-packed bytes.
struct PageFile {
    std::string path;
    Bytes stream;
};

// `key` seeds every path hash, `displacements` holds one pair per bucket, and `order` holds
// SIZE_MAX in each slot until a file is placed there.
struct Layout {
    std::uint64_t key;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> displacements;
    std::vector<std::size_t> order;  // order[slot] = index into the files
};

// A file that cannot be opened gives nullopt, while an empty file gives empty bytes.
std::optional<Bytes> read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The buffer starts at the encoder's worst-case bound (or the input size plus 16 if that bound is
// 0). `size` goes in as the capacity and comes back as the written length, to which the buffer is
// cut.
std::optional<Bytes> pack(const Bytes& data) {
    std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
    if (size == 0) size = data.size() + 16;
    Bytes out(size);
    if (!BrotliEncoderCompress(kQuality, kWindowBits, BROTLI_MODE_GENERIC, data.size(), data.data(),
                               &size, out.data())) {
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

// A 32-byte digest encodes to 44 Base64 characters plus a terminator, which fits the 64-byte
// buffer. The result is the quoted 'sha256-…' source form that CSP accepts.
std::string script_hash(const Bytes& data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(data.data(), data.size(), digest);
    unsigned char text[64];
    int length = EVP_EncodeBlock(text, digest, sizeof digest);
    return "'sha256-" + std::string(reinterpret_cast<char*>(text), length) + "'";
}

// Tries hash keys in a fixed order so that the same page always gives the same table.
std::optional<Layout> place(const std::vector<PageFile>& files) {
    // An empty list gives an empty layout with key 0, although `main` never gets that far without
    // an index.html.
    const auto n = static_cast<std::uint32_t>(files.size());
    if (n == 0) return Layout{0, {}, {}};
    const std::uint32_t buckets = (n + kEntriesPerBucket - 1) / kEntriesPerBucket;
    // At most 64 keys are tried, each derived from `mix(attempt + 1)`, and a fresh layout is built
    // for each; if every key fails, the result is nullopt.
    for (std::uint64_t attempt = 0; attempt < 64; ++attempt) {
        Layout layout{platform::page_hash::mix(attempt + 1),
                      std::vector<std::pair<std::uint32_t, std::uint32_t>>(buckets),
                      std::vector<std::size_t>(n, SIZE_MAX)};
        std::vector<std::vector<std::size_t>> members(buckets);
        std::vector<platform::page_hash::Hashes> hashes;
        for (std::size_t i = 0; i < n; ++i) {
            hashes.push_back(platform::page_hash::hash(files[i].path, layout.key));
            members[hashes.back().g % buckets].push_back(i);
        }
        // Fuller buckets are placed first, while most slots are still free. The stable sort keeps
        // equal-sized buckets in index order, so the outcome depends only on the paths.
        std::vector<std::uint32_t> by_size(buckets);
        for (std::uint32_t b = 0; b < buckets; ++b) by_size[b] = b;
        std::stable_sort(by_size.begin(), by_size.end(),
                         [&](auto a, auto b) { return members[a].size() > members[b].size(); });

        bool placed_all = true;
        for (auto bucket : by_size) {
            bool placed = false;
            // Up to n × n displacement pairs are tried for each bucket, and the first pair that
            // sends every member to a distinct free slot is kept.
            for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
                for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
                    std::vector<std::uint32_t> slots;
                    for (auto i : members[bucket]) {
                        auto s = platform::page_hash::slot(hashes[i], d1, d2, n);
                        // A slot already filled by an earlier bucket, or taken by an earlier
                        // member of this bucket, stops the loop early. `slots` then comes up short
                        // and the pair is skipped.
                        if (layout.order[s] != SIZE_MAX ||
                            std::find(slots.begin(), slots.end(), s) != slots.end())
                            break;
                        slots.push_back(s);
                    }
                    if (slots.size() != members[bucket].size()) continue;
                    for (std::size_t k = 0; k < slots.size(); ++k)
                        layout.order[slots[k]] = members[bucket][k];
                    layout.displacements[bucket] = {d1, d2};
                    placed = true;
                }
            }
            // One bucket that fits under no pair abandons the whole key.
            if (!placed) {
                placed_all = false;
                break;
            }
        }
        if (placed_all) return layout;
    }
    return std::nullopt;
}

// Quotes and backslashes are escaped. Control bytes, non-ASCII bytes and '?' are written as
// three-digit octal (0xC3 becomes \303), so a following digit can never extend the escape and no
// two question marks stand together.
std::string literal(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f || c == '?') {
            // The buffer holds a backslash, three digits and the terminator.
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Byte arrays are named by sorted file index, while `entries` lists them in slot order. Each table
// ends with a `{}` element that the counts passed to the returned table leave out.
std::string emit(const std::vector<PageFile>& files, const Layout& layout,
                 const std::vector<std::string>& hashes, const std::string& function) {
    std::ostringstream out;
    out << "// Made by make_page_table from the built page; not edited by hand.\n"
        << "#include \"platform/asset_table.hpp\"\n\n"
        << "#include <cstdint>\n#include <string_view>\n#include <utility>\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        out << "// " << files[i].path << "\nconstexpr std::uint8_t file_" << i << "[] = {";
        for (std::size_t b = 0; b < files[i].stream.size(); ++b) {
            // A new line begins every 24 bytes.
            out << (b % 24 == 0 ? "\n" : "") << unsigned(files[i].stream[b]) << ',';
        }
        out << "\n};\n\n";
    }
    out << "constexpr platform::AssetEntry entries[] = {\n";
    for (auto i : layout.order) {
        out << "    {" << literal(files[i].path) << ", {file_" << i << ", sizeof file_" << i
            << "}},\n";
    }
    out << "    {}};\n\nconstexpr std::pair<std::uint32_t, std::uint32_t> displacements[] = {\n";
    for (auto [d1, d2] : layout.displacements) out << "    {" << d1 << "u, " << d2 << "u},\n";
    out << "    {}};\n\nconstexpr std::string_view script_hashes[] = {\n";
    for (const auto& hash : hashes) out << "    " << literal(hash) << ",\n";
    out << "    {}};\n\n}  // namespace\n\n";
    // A qualified name is defined inside its namespace.
    auto split = function.rfind("::");
    auto space = split == std::string::npos ? std::string() : function.substr(0, split);
    auto name = split == std::string::npos ? function : function.substr(split + 2);
    if (!space.empty()) out << "namespace " << space << " {\n\n";
    out << "platform::AssetTable " << name << "() {\n"
        << "    return {" << layout.key << "ull, {displacements, " << layout.displacements.size()
        << "}, {entries, " << files.size() << "}, {script_hashes, " << hashes.size() << "}};\n}\n";
    if (!space.empty()) out << "\n}  // namespace " << space << "\n";
    return out.str();
}

int fail(const std::string& text) {
    std::fprintf(stderr, "make_page_table: %s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return fail("usage: make_page_table <page folder> <output .cpp> <function name>");
    const fs::path folder = argv[1];
    const fs::path output = argv[2];
    const std::string function = argv[3];

    std::error_code error;
    // The error_code overloads report a missing or unlistable folder through `fail` rather than by
    // throwing.
    if (!fs::is_directory(folder, error))
        return fail("the page folder " + folder.string() + " does not exist");
    std::vector<PageFile> files;
    std::vector<std::string> hashes;
    std::vector<fs::path> found;
    // Listing stops at the first error, which is then reported below.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file()) found.push_back(it->path());
    }
    if (error)
        return fail("the page folder " + folder.string() +
                    " could not be listed: " + error.message());
    // Sorting fixes each file's index and the order of the script hashes, so the same page yields
    // identical text.
    std::sort(found.begin(), found.end());
    for (const auto& file : found) {
        auto data = read_file(file);
        if (!data) return fail(file.string() + " could not be read");
        auto stream = pack(*data);
        if (!stream) return fail(file.string() + " could not be packed");
        // For example, <folder>/assets/app.js is stored under "/assets/app.js", with forward
        // slashes on every platform.
        auto path = "/" + fs::relative(file, folder).generic_string();
        // Only .js files are hashed, and always from their unpacked bytes.
        if (file.extension() == ".js") hashes.push_back(script_hash(*data));
        files.push_back({std::move(path), std::move(*stream)});
    }
    if (std::none_of(files.begin(), files.end(),
                     [](const auto& f) { return f.path == "/index.html"; })) {
        return fail("the page folder " + folder.string() + " holds no index.html");
    }
    auto layout = place(files);
    if (!layout) return fail("no perfect hash was found for the page's paths");

    auto text = emit(files, *layout, hashes, function);
    // An identical existing output is left untouched, including its modification time.
    if (auto old = read_file(output); old && std::string(old->begin(), old->end()) == text)
        return 0;
    // A failure here is not checked directly; it shows up as a failed write below.
    fs::create_directories(output.parent_path(), error);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) return fail(output.string() + " could not be written");
    return 0;
}
