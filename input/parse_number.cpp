#include "input/parse_number.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "input/input_sheet.h"
#include "model/real48.h"

namespace vorande {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Input always reads ".", whatever locale the program runs in.
locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

int PastTheEnd(std::string_view text) { return static_cast<int>(text.size()) + 1; }

}  // namespace

ParsedNumber ParseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    auto fail = [](std::size_t index) { return ParsedNumber{0, static_cast<int>(index) + 1}; };

    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    bool point = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            ++mantissaDigits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (mantissaDigits == 0) return fail(i);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= text.size() || !IsDigit(text[i])) return fail(i);
        while (i < text.size() && IsDigit(text[i])) ++i;
    }
    if (i != text.size()) return fail(i);

    const std::string number(text.substr(start));
    const Extended value = strtold_l(number.c_str(), nullptr, ClassicLocale());
    if (std::isinf(value)) return ParsedNumber{0, PastTheEnd(text)};
    return ParsedNumber{value, 0};
}

FieldNumber ReadReal48Field(std::string_view text)
{
    const std::string cut = CutToFieldLength(text);
    const ParsedNumber parsed = ParseNumber(cut);
    if (parsed.errorPosition != 0) return FieldNumber{0, parsed.errorPosition};
    const std::optional<double> stored = RoundReal48(parsed.value);
    if (!stored) return FieldNumber{0, PastTheEnd(cut)};
    return FieldNumber{*stored, 0};
}

int ReadWholeNumber(std::string_view text)
{
    auto fail = [&]() -> int { throw ConversionError("'" + std::string(text) + "' is not a valid integer value"); };
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return fail();
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return fail();
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL) return fail();
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) return fail();
    return static_cast<int>(value);
}

}  // namespace vorande
