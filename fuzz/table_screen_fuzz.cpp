// libFuzzer target: arbitrary bytes as a lakes table through vorande-run's
// table screen, the code of `vorande-run --lakes -`, with the command's own
// option reader. The first byte chooses the options, the rest is the table.
//
// The table is screened once whole and then twice in short reads whose sizes
// are drawn from a hash of the input, with a crew of threads of a size the
// options byte chooses: once as a file that can be read a second time, once
// as a pipe. Every way gives the same exit status, the same lines on the
// output, the same notices and the same response rows; every output byte is
// UTF-8, every JSON line one JSON object, every CSV record as many fields as
// the header names, and the notices hold no control byte but their line
// ends. Any broken rule prints what broke and aborts.
//
// Over a pipe the number convention is decided over the records that arrive
// before a read would wait, so a slow writer may rightly change it. The pipe
// here has every byte in it before the screen reads (a writer that finished
// first), and the screen holds up to 10,000 records before it decides: a
// table of fewer bytes than that is decided over all its records, as a file
// is. Only when the options fix the decimal mark, so that nothing the table
// holds decides it, does the pipe also say at random moments that a read
// would wait, which makes the screen hand on its rows in other batches.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/command_line.h"
#include "batch/run_streams.h"
#include "batch/run_usage.h"
#include "batch/table_screen.h"

namespace {

// A table has fewer records than bytes; below this many the pipe holds them
// all before the convention is decided.
constexpr std::size_t kPipeTableBytes = 10'000;

[[noreturn]] void Broken(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "table_screen_fuzz: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void Require(bool rule, const char* what, std::string_view detail = {})
{
    if (!rule) Broken(what, detail);
}

// splitmix64 (Steele, Lea and Flood 2014): the piece sizes and the moments
// a pipe would wait, the same for the same input.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

// FNV-1a, 64 bits.
std::uint64_t Hash(std::string_view bytes)
{
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    return hash;
}

// The table in reads of 1 to `longest` bytes, a file (read again from its
// start on request) or a pipe whose writer has finished.
class PieceSource : public vorande::TableSource {
public:
    PieceSource(std::string_view bytes, std::uint64_t seed, bool file, bool mayWait)
        : all_(bytes), rest_(bytes), draws_(seed), file_(file), mayWait_(mayWait)
    {
        constexpr std::size_t kLongest[] = {1, 2, 3, 7, 16, 64, 1000};
        longest_ = kLongest[draws_.Next() % std::size(kLongest)];
    }

    long Read(char* buffer, std::size_t capacity, std::string&) override
    {
        const std::size_t n = std::min({capacity, rest_.size(), 1 + draws_.Next() % longest_});
        rest_.copy(buffer, n);
        rest_.remove_prefix(n);
        return static_cast<long>(n);
    }
    [[nodiscard]] bool Rewind() override
    {
        if (!file_) return false;
        rest_ = all_;
        return true;
    }
    bool WouldBlock() override { return mayWait_ && !rest_.empty() && draws_.Next() % 4 == 0; }

private:
    std::string_view all_;
    std::string_view rest_;
    Draws draws_;
    std::size_t longest_ = 1;
    bool file_;
    bool mayWait_;
};

struct Screened {
    int status = 0;
    std::string out;
    std::string err;
    std::string response;
    bool operator==(const Screened&) const = default;
};

// The command's options from the options byte: bit 0 --csv, bit 1 --values,
// bit 2 --target tp=20, bits 3 and 4 the decimal mark (none, --decimal-point,
// --decimal-comma), bit 5 --response 3 with its rows kept, bits 6 and 7 the
// threads of the piecewise screens (1 to 4).
struct Variant {
    vorande::CommandLine command;
    bool response = false;
    bool fixedMark = false;
    std::size_t threads = 1;
};

Variant VariantOf(unsigned char choice)
{
    std::vector<std::string> arguments = {"--lakes", "-"};
    if (choice & 1) arguments.push_back("--csv");
    if (choice & 2) arguments.push_back("--values");
    if (choice & 4) arguments.insert(arguments.end(), {"--target", "tp=20"});
    const unsigned mark = (choice >> 3) & 3;
    if (mark == 1) arguments.push_back("--decimal-point");
    if (mark == 2) arguments.push_back("--decimal-comma");
    if (choice & 32) arguments.insert(arguments.end(), {"--response", "3"});
    vorande::Expected<vorande::CommandLine> read = vorande::ReadCommandLine(arguments);
    if (!read) Broken("the options are refused");
    Variant variant;
    variant.command = *std::move(read);
    // As the command does before it screens a table.
    variant.command.table.csv = variant.command.csv;
    variant.response = (choice & 32) != 0;
    variant.fixedMark = mark == 1 || mark == 2;
    variant.threads = 1 + (choice >> 6);
    return variant;
}

Screened Screen(vorande::TableSource& source, const Variant& variant, std::size_t threads)
{
    vorande::TableOptions options = variant.command.table;
    options.threads = threads;
    vorande::StringSink out;
    vorande::StringSink response;
    std::ostringstream err;
    Screened screened;
    screened.status = vorande::ScreenLakesTable(source, "-", options, out, err, variant.response ? &response : nullptr);
    screened.out = std::move(out.text);
    screened.err = err.str();
    screened.response = std::move(response.text);
    return screened;
}

// Where the first byte that is no part of well-formed UTF-8 stands (Unicode
// 15, table 3-7: no overlong form, no surrogate, nothing above U+10FFFF), or
// npos.
std::size_t FirstNonUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
        const auto in = [](unsigned c, unsigned low, unsigned high) { return c >= low && c <= high; };
        const unsigned lead = b(0);
        std::size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if (in(lead, 0xC2, 0xDF)) {
            length = in(b(1), 0x80, 0xBF) ? 2 : 0;
        } else if (in(lead, 0xE0, 0xEF)) {
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned high = lead == 0xED ? 0x9F : 0xBF;
            length = in(b(1), low, high) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        } else if (in(lead, 0xF0, 0xF4)) {
            const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
            length = in(b(1), low, high) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        }
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

void RequireUtf8(std::string_view text, const char* what)
{
    const std::size_t bad = FirstNonUtf8(text);
    if (bad == std::string_view::npos) return;
    const std::size_t lineStart = text.rfind('\n', bad) == std::string_view::npos ? 0 : text.rfind('\n', bad) + 1;
    Broken(what, text.substr(lineStart, text.find('\n', bad) - lineStart));
}

// The lines of text, each ended by LF.
std::vector<std::string_view> Lines(std::string_view text, const char* what)
{
    Require(text.empty() || text.back() == '\n', what, text);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The number of fields of each record of an RFC 4180 text: a field is as it
// stands (no comma, quote, CR or LF in it) or quoted, its quotes doubled;
// every record ends at CR LF.
std::vector<std::size_t> CsvFieldCounts(std::string_view text, const char* what)
{
    const auto around = [&](std::size_t i) { return text.substr(i < 40 ? 0 : i - 40, 80); };
    std::vector<std::size_t> counts;
    std::size_t fields = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            for (++i;; ++i) {
                Require(i < text.size(), what, "a quote is never closed");
                if (text[i] != '"') continue;
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                Require(text[i] != '"' && text[i] != '\n', what, around(i));
                ++i;
            }
        }
        Require(i < text.size(), what, "the last record has no line end");
        if (text[i] == ',') {
            ++fields;
            ++i;
        } else {
            Require(text.substr(i, 2) == "\r\n", what, around(i));
            counts.push_back(fields);
            fields = 1;
            i += 2;
        }
    }
    return counts;
}

void RequireCsvTable(std::string_view text, const char* what)
{
    const std::vector<std::size_t> counts = CsvFieldCounts(text, what);
    for (const std::size_t count : counts) Require(count == counts.front(), what, text);
}

void CheckScreened(const Screened& screened, const Variant& variant)
{
    Require(screened.status == vorande::kAllCompleted || screened.status == vorande::kSomeNotCompleted ||
                screened.status == vorande::kUsageError,
            "the exit status is none of the command's");
    RequireUtf8(screened.out, "an output line is not UTF-8");
    RequireUtf8(screened.err, "a notice is not UTF-8");
    RequireUtf8(screened.response, "a response row is not UTF-8");
    for (const std::string_view line : Lines(screened.err, "the notices do not end at a line end")) {
        for (const char c : line)
            Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a notice holds a control byte", line);
    }
    if (variant.command.csv) {
        RequireCsvTable(screened.out, "the CSV output is not a table");
    } else {
        for (const std::string_view line : Lines(screened.out, "the output does not end at a line end")) {
            nlohmann::json parsed;
            try {
                parsed = nlohmann::json::parse(line);
            } catch (const nlohmann::json::exception& e) {
                Broken(e.what(), line);
            }
            Require(parsed.is_object(), "an output line is no JSON object", line);
        }
    }
    if (variant.response) RequireCsvTable(screened.response, "the response rows are not a table");
}

void RequireSame(const Screened& whole, const Screened& pieces, const char* how)
{
    if (whole == pieces) return;
    std::string detail = std::string(how) + ": status " + std::to_string(whole.status) + " / " +
                         std::to_string(pieces.status) + "\n--- whole, output:\n" + whole.out +
                         "--- whole, notices:\n" + whole.err + "--- in pieces, output:\n" + pieces.out +
                         "--- in pieces, notices:\n" + pieces.err;
    Broken("the table read in pieces gives other lines than read whole", detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const Variant variant = VariantOf(data[0]);
    const std::string_view table(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::uint64_t seed = Hash(table);

    vorande::StringSource wholeSource(table);
    const Screened whole = Screen(wholeSource, variant, 1);
    CheckScreened(whole, variant);

    PieceSource file(table, seed, true, false);
    RequireSame(whole, Screen(file, variant, variant.threads), "a file read in pieces");
    if (table.size() < kPipeTableBytes) {
        PieceSource pipe(table, seed ^ 1, false, variant.fixedMark);
        RequireSame(whole, Screen(pipe, variant, variant.threads), "a pipe read in pieces");
    }
    return 0;
}
