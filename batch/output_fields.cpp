/*
 * Writes texts as JSON strings into the caller's buffer, and as CSV fields through AppendCsvField.
 * The JSON writer copies each run of plain ASCII whole and stops only at a byte that needs a
 * decision: a quote, a backslash, a control byte or a byte of 0x80 and above. PlainJsonByte is the
 * one test of what is plain, shared with NeedsNoJsonEscape, so a text accepted there can go
 * between quotes unchanged.
 */
#include "batch/output_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "io/utf8.h"

namespace vorande {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// 0x7F passes as plain: JSON demands an escape only for bytes below 0x20, the quote and the
// backslash.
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
                // Utf8SequenceLength has to give at least 1 in broken, or the loop would stay on
                // this byte.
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

bool NeedsNoJsonEscape(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return PlainJsonByte(static_cast<unsigned char>(c)); });
}

std::string CsvField(std::string_view text)
{
    std::string field;
    AppendCsvField(field, text);
    return field;
}

}  // namespace vorande
