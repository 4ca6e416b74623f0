#include "cli/output_fields.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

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

void AppendCsvField(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendPlainNumber(std::string& out, double value)
{
    // The texts of the numbers written last, by the bits of the double: the
    // calibration values and error terms of a region recur in every lake,
    // and forming the shortest text is the dearest step of a line.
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
        out.append(slot.text.data(), slot.length);
        return;
    }
    // The widest plain decimal of a double: 309 integer digits, or a point
    // and 1,074 decimals (the smallest subnormal), and a sign.
    std::array<char, 1100> buffer;
    const std::to_chars_result end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    const auto length = static_cast<std::size_t>(end.ptr - buffer.data());
    out.append(buffer.data(), length);
    if (length <= slot.text.size()) {
        slot.bits = bits;
        slot.length = static_cast<unsigned char>(length);
        std::memcpy(slot.text.data(), buffer.data(), length);
    }
}

std::string CsvField(std::string_view text)
{
    std::string field;
    AppendCsvField(field, text);
    return field;
}

}  // namespace vorande
