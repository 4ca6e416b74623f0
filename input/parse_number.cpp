#include "input/parse_number.h"

#include <locale.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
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

// The powers of ten that the extended type holds exactly: 10^k = 2^k × 5^k,
// and 5^27 still fits the 64-bit significand.
constexpr int kExactPowersOfTen = 27;

const std::array<Extended, kExactPowersOfTen + 1>& PowersOfTen()
{
    static const std::array<Extended, kExactPowersOfTen + 1> powers = [] {
        std::array<Extended, kExactPowersOfTen + 1> p{};
        p[0] = 1;
        for (int k = 1; k <= kExactPowersOfTen; ++k) p[k] = p[k - 1] * 10;
        return p;
    }();
    return powers;
}

// A number of at most 19 digits is a 64-bit integer; scaled by a power of ten
// that is itself exact, one correctly rounded multiplication or division
// gives the nearest extended value, which is what the full conversion gives.
bool ExactScaled(std::uint64_t digits, long scale, bool negative, Extended& value)
{
    if (scale < -kExactPowersOfTen || scale > kExactPowersOfTen) return false;
    const Extended whole = static_cast<Extended>(digits);
    value = scale < 0 ? whole / PowersOfTen()[-scale] : whole * PowersOfTen()[scale];
    if (negative) value = -value;
    return true;
}

}  // namespace

ParsedNumber ParseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    auto fail = [](std::size_t index) { return ParsedNumber{0, static_cast<int>(index) + 1}; };

    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    std::size_t fractionDigits = 0;
    std::uint64_t digits = 0;
    bool point = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            if (++mantissaDigits <= 19) digits = digits * 10 + static_cast<unsigned>(text[i] - '0');
            if (point) ++fractionDigits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (mantissaDigits == 0) return fail(i);
    long exponent = 0;
    bool exponentFits = true;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= text.size() || !IsDigit(text[i])) return fail(i);
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
            else
                exponentFits = false;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return fail(i);

    Extended exact = 0;
    if (mantissaDigits <= 19 && exponentFits &&
        ExactScaled(digits, exponent - static_cast<long>(fractionDigits), negative, exact))
        return ParsedNumber{exact, 0};

    const std::string number(text.substr(start));
    const Extended value = strtold_l(number.c_str(), nullptr, ClassicLocale());
    if (std::isinf(value)) return ParsedNumber{0, PastTheEnd(text)};
    return ParsedNumber{value, 0};
}

FieldNumber ReadReal48Field(std::string_view text)
{
    const std::string_view cut = FieldLengthPrefix(text);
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
