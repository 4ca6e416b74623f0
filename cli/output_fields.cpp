#include "cli/output_fields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

// The shortest digits of a double (Dragonbox), used from its header alone.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include "io/utf8.h"

namespace vorande {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool PlainJsonByte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// The letter after the backslash of a byte JSON escapes by a letter of its
// own, or 0 for one written as \u00xx.
char ShortEscape(unsigned char c)
{
    switch (c) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '\b':
            return 'b';
        case '\f':
            return 'f';
        case '\n':
            return 'n';
        case '\r':
            return 'r';
        case '\t':
            return 't';
        default:
            return 0;
    }
}

// The two digits of 0 to 99, for writing a number's digits by pairs.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int k = 0; k < 100; ++k) {
        pairs[2 * k] = static_cast<char>('0' + k / 10);
        pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
    }
    return pairs;
}();

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// The eight digits of a number below 10^8, leading zeros included.
void WriteEightDigits(char* p, std::uint32_t value)
{
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    std::memcpy(p, &kDigitPairs[2 * (high / 100)], 2);
    std::memcpy(p + 2, &kDigitPairs[2 * (high % 100)], 2);
    std::memcpy(p + 4, &kDigitPairs[2 * (low / 100)], 2);
    std::memcpy(p + 6, &kDigitPairs[2 * (low % 100)], 2);
}

// The shortest text of a double of magnitude above 0 and below 2^53 as a plain
// decimal, into p (room for kPlainNumberRoom characters), returning its end. The digits
// are the shortest that read back to the same double, the nearest to it of
// those; below 2^53 an integer's shortest digits are the integer itself, so
// the text is the one std::to_chars gives in fixed notation. Larger numbers
// take the exact integer, which std::to_chars writes.
char* WriteShortestFixed(char* p, double value)
{
    if (std::signbit(value)) {
        *p++ = '-';
        value = -value;
    }
    const auto decimal = fmt::detail::dragonbox::to_decimal(value);
    const std::uint64_t significand = decimal.significand;
    const int exponent = decimal.exponent;
    int count = ((64 - __builtin_clzll(significand | 1)) * 1233 >> 12) + 1;
    count -= significand < kPowersOfTen[static_cast<std::size_t>(count - 1)] ? 1 : 0;
    // The significand's digits right-aligned in 24 places, with room after
    // them so that 24 characters may always be copied.
    std::array<char, 48> digits{};
    const std::uint64_t high = significand / 100000000;
    WriteEightDigits(digits.data() + 16, static_cast<std::uint32_t>(significand % 100000000));
    WriteEightDigits(digits.data() + 8, static_cast<std::uint32_t>(high % 100000000));
    // The significand has at most 17 digits: one above the two blocks of eight.
    digits[7] = static_cast<char>('0' + high / 100000000);
    const char* first = digits.data() + 24 - count;
    if (exponent >= 0) {
        std::memcpy(p, first, 24);
        p += count;
        for (int k = 0; k < exponent; ++k) *p++ = '0';
        return p;
    }
    const int point = count + exponent;
    if (point > 0) {
        std::memcpy(p, first, 24);
        p[point] = '.';
        std::memcpy(p + point + 1, first + point, 24);
        return p + count + 1;
    }
    *p++ = '0';
    *p++ = '.';
    for (int k = 0; k < -point; ++k) *p++ = '0';
    std::memcpy(p, first, 24);
    return p + count;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // The plain run up to the next byte that needs a look.
        std::size_t end = i;
        while (end < text.size() && PlainJsonByte(static_cast<unsigned char>(text[end]))) ++end;
        out.append(text.data() + i, end - i);
        i = end;
        if (i == text.size()) break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t broken = 0;
            const std::size_t length = Utf8SequenceLength(text, i, &broken);
            if (length > 0) {
                out.append(text.data() + i, length);
                i += length;
            } else {
                out += kReplacementCharacter;
                i += broken;
            }
            continue;
        }
        ++i;
        out += '\\';
        if (const char escape = ShortEscape(c); escape != 0) {
            out += escape;
        } else {
            constexpr std::string_view kHex = "0123456789abcdef";
            out += "u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    out += '"';
}

char* WritePlainNumber(char* p, double value)
{
    // The texts of the numbers written last, by the bits of the double: the
    // calibration values and error terms of a region recur in every lake.
    struct Remembered {
        std::uint64_t bits = 0;
        unsigned char length = 0;  // 0: empty
        std::array<char, 31> text;
    };
    thread_local std::array<Remembered, 256> remembered;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Remembered& slot = remembered[(bits * 0x9E3779B97F4A7C15ULL) >> 56];
    if (slot.length > 0 && slot.bits == bits) {
        std::memcpy(p, slot.text.data(), slot.length);
        return p + slot.length;
    }
    const double magnitude = std::fabs(value);
    char* const end = magnitude > 0 && magnitude < 0x1p53
                          ? WriteShortestFixed(p, value)
                          : std::to_chars(p, p + kPlainNumberRoom, value, std::chars_format::fixed).ptr;
    const auto length = static_cast<std::size_t>(end - p);
    if (length <= slot.text.size()) {
        slot.bits = bits;
        slot.length = static_cast<unsigned char>(length);
        std::memcpy(slot.text.data(), p, length);
    }
    return end;
}

void AppendPlainNumber(std::string& out, double value)
{
    std::array<char, kPlainNumberRoom> buffer;
    out.append(buffer.data(), WritePlainNumber(buffer.data(), value));
}

std::string CsvField(std::string_view text)
{
    std::string field;
    AppendCsvField(field, text);
    return field;
}

}  // namespace vorande
