// Reading and writing the largest answers the program sees, the flip board and the item list (the
// stand-in's samples with their rows repeated, also as another writer may lay them out: every
// union's tag last, or indented), beside a plain boost::json parse and serialize of the same text
// as the yardstick; and the peak heap of the program's road for one answer.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <boost/json.hpp>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "companion/commands/settlement.hpp"
#include "json/read.hpp"
#include "json/utf8.hpp"
#include "json/write.hpp"
#include "market/screens/flip_board.hpp"
#include "market/screens/item_list.hpp"

namespace {

// The heap held by live blocks (as the allocator sizes them) while a road is measured.
struct HeapCount {
    bool on = false;
    long long live = 0;
    long long peak = 0;
};
HeapCount heap;

void count_allocation(void* block) {
    if (!heap.on) return;
    heap.live += static_cast<long long>(malloc_usable_size(block));
    if (heap.live > heap.peak) heap.peak = heap.live;
}

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    count_allocation(block);
    return block;
}

void operator delete(void* block) noexcept {
    if (block == nullptr) return;
    if (heap.on) heap.live -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

using namespace market::screens;

std::string sample(const char* name) {
    std::ifstream file(std::string(TAVIK_SOURCE_DIR "/tests/standin/samples/v1/views/") + name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The answer with `rows` (a list inside it) repeated from its own entries until the written
// answer holds about `bytes` bytes.
template <class Answer, class Row>
std::string grown(const Answer& answer, std::vector<Row>& rows, std::size_t bytes) {
    const std::vector<Row> entries = rows;
    const std::size_t base = tavik::json::write(answer).size();
    const std::size_t per_row = tavik::json::write(entries).size() / entries.size();
    while (base + (rows.size() - entries.size()) * per_row < bytes) {
        rows.push_back(entries[rows.size() % entries.size()]);
    }
    return tavik::json::write(answer);
}

std::string flip_board(std::size_t bytes) {
    auto answer = tavik::json::read_answer<FlipAnswer>(sample("flips.json")).value();
    auto& list = std::get<FlipAnswerReady>(answer).board.flips;
    return grown(answer, std::get<FlipListRows>(list).table.rows, bytes);
}

std::string item_list(std::size_t bytes) {
    auto answer = tavik::json::read_answer<ItemListAnswer>(sample("items.json")).value();
    return grown(answer, std::get<ItemListAnswerReady>(answer).list.rows, bytes);
}

// The value with the member "kind" (every union's tag here) moved last in every object.
boost::json::value tag_last(const boost::json::value& value) {
    if (value.is_array()) {
        boost::json::array out;
        out.reserve(value.get_array().size());
        for (const boost::json::value& element : value.get_array()) {
            out.push_back(tag_last(element));
        }
        return out;
    }
    if (!value.is_object()) return value;
    boost::json::object out;
    const boost::json::value* tag = nullptr;
    for (const auto& member : value.get_object()) {
        if (member.key() == "kind") {
            tag = &member.value();
        } else {
            out.emplace(member.key(), tag_last(member.value()));
        }
    }
    if (tag != nullptr) out.emplace("kind", *tag);
    return out;
}

std::string flip_board_tag_last(std::size_t bytes) {
    return boost::json::serialize(tag_last(boost::json::parse(flip_board(bytes))));
}

// The text laid out as people write it: a member or element a line, two spaces a level.
std::string indented(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    int depth = 0;
    bool in_string = false;
    const auto new_line = [&] {
        out += '\n';
        out.append(static_cast<std::size_t>(2 * depth), ' ');
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            out += c;
            if (c == '\\') {
                out += text[++i];
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                out += c;
                break;
            case '{':
            case '[':
                out += c;
                if (i + 1 < text.size() && (text[i + 1] == '}' || text[i + 1] == ']')) {
                    out += text[++i];
                } else {
                    ++depth;
                    new_line();
                }
                break;
            case '}':
            case ']':
                --depth;
                new_line();
                out += c;
                break;
            case ',':
                out += c;
                new_line();
                break;
            case ':':
                out += ": ";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string item_list_indented(std::size_t bytes) {
    return indented(item_list(bytes));
}

// Runs `once` a few times untimed, so that the heap has its pages before the timed iterations.
template <class F>
void timed(benchmark::State& state, F once) {
    for (int i = 0; i < 2; ++i) once();
    for (auto _ : state) once();
}

template <class Answer>
void read_and_write(const std::string& text) {
    auto answer = tavik::json::read_answer<Answer>(text);
    std::string out = tavik::json::write(*answer);
    benchmark::DoNotOptimize(out.data());
}

void parse_and_serialize(const std::string& text) {
    boost::json::value value = boost::json::parse(text);
    std::string out = boost::json::serialize(value);
    benchmark::DoNotOptimize(out.data());
}

template <class Answer>
void ReadAndWrite(benchmark::State& state, const std::string& text) {
    timed(state, [&] { read_and_write<Answer>(text); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

template <class Answer>
void Read(benchmark::State& state, const std::string& text) {
    timed(state, [&] {
        auto answer = tavik::json::read_answer<Answer>(text);
        benchmark::DoNotOptimize(&answer);
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <class Answer>
void Write(benchmark::State& state, const std::string& text) {
    const auto answer = tavik::json::read_answer<Answer>(text);
    timed(state, [&] {
        std::string out = tavik::json::write(*answer);
        benchmark::DoNotOptimize(out.data());
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The yardstick: a generic parse into boost::json values and a serialize of them.
void BoostJson(benchmark::State& state, const std::string& text) {
    timed(state, [&] { parse_and_serialize(text); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The codec's read and write and the yardstick's parse and serialize in turn, a few warm runs of
// each per round, each run timed on the thread's own clock. The fastest run of each side is
// taken: on a machine shared with other work, the others only ever add time. `boost_over_codec`
// is how many times faster the codec is.
template <class Answer>
void Versus(benchmark::State& state, const std::string& text) {
    constexpr int timed_per_round = 3;
    double codec = 1e9;
    double yardstick = 1e9;
    const auto fastest = [](double& best, auto once) {
        once();
        for (int i = 0; i < timed_per_round; ++i) {
            const double start = thread_seconds();
            once();
            best = std::min(best, thread_seconds() - start);
        }
    };
    for (auto _ : state) {
        fastest(codec, [&] { read_and_write<Answer>(text); });
        fastest(yardstick, [&] { parse_and_serialize(text); });
    }
    state.counters["codec_ms"] = codec * 1e3;
    state.counters["boost_ms"] = yardstick * 1e3;
    state.counters["boost_over_codec"] = yardstick / codec;
}

// The program's road for one answer, each stage freed where the program frees it: the body as
// the HTTP client receives it, the text it hands on, the records read from it, the text written
// for the page and the envelope around it.
template <class Answer>
std::size_t road(const std::string& answer) {
    std::string text;
    {
        std::string body(answer);
        text = tavik::json::lossy_utf8(std::move(body));
    }
    std::string page;
    {
        const auto records = tavik::json::read_answer<Answer>(text);
        std::string().swap(text);
        page = tavik::json::write(*records);
    }
    const std::string sent =
        companion::envelope(companion::Settlement{companion::Answer{std::move(page)}});
    return sent.size();
}

template <class Answer>
void RoadPeak(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        heap = HeapCount{true, 0, 0};
        benchmark::DoNotOptimize(road<Answer>(text));
        heap.on = false;
    }
    state.counters["peak_bytes"] = static_cast<double>(heap.peak);
    state.counters["peak_per_answer_byte"] =
        static_cast<double>(heap.peak) / static_cast<double>(text.size());
}

// Registers every row for one input, built on first use, so that a filter that leaves the input
// out does not pay for it. The counts are fixed, so that every run times the same work after the
// same warm-up.
template <class Answer>
void register_input(const char* name, std::string (*build)(std::size_t), std::size_t bytes,
                     int iterations) {
    auto text = std::make_shared<std::string>();
    const auto add = [&](const char* row, void (*function)(benchmark::State&, const std::string&),
                         int count) {
        benchmark::RegisterBenchmark((std::string(row) + "/" + name).c_str(),
                                     [text, build, bytes, function](benchmark::State& state) {
                                         if (text->empty()) *text = build(bytes);
                                         function(state, *text);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(count);
    };
    add("ReadAndWrite", ReadAndWrite<Answer>, iterations);
    add("Read", Read<Answer>, iterations);
    add("Write", Write<Answer>, iterations);
    add("BoostJson", BoostJson, iterations);
    add("Versus", Versus<Answer>, std::max(3, iterations / 2));
    add("RoadPeak", RoadPeak<Answer>, 1);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr std::size_t megabyte = 1000 * 1000;
    // The heap keeps what it is given and serves blocks up to its limit itself, so that every
    // timed iteration runs on a warm heap whatever ran before it: the rows compare work, not the
    // page faults that the allocator's own tuning would leave to the order of the rows.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    register_input<FlipAnswer>("flip_board_12MB", flip_board, 12 * megabyte, 20);
    register_input<FlipAnswer>("flip_board_12MB_tag_last", flip_board_tag_last, 12 * megabyte, 20);
    register_input<ItemListAnswer>("item_list_15MB", item_list, 15 * megabyte, 20);
    register_input<ItemListAnswer>("item_list_49MB", item_list, 49 * megabyte, 6);
    // The 15 MB list indented, 33 MB.
    register_input<ItemListAnswer>("item_list_indented_33MB", item_list_indented, 15 * megabyte,
                                   20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
