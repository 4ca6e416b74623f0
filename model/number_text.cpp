#include "model/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorande {
namespace {

// GCC's 128-bit integer, for exact decimal digits.
__extension__ typedef unsigned __int128 Uint128;

struct Picture {
    std::string prefix;
    std::string suffix;
    int decimals = 0;
    int minIntegerDigits = 0;
    bool grouped = false;
};

Picture ParsePicture(std::string_view text)
{
    Picture picture;
    bool seenPlaceholder = false;
    bool afterPoint = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            // A literal runs to the closing quote or to the end of the picture.
            const std::size_t close = text.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            (seenPlaceholder ? picture.suffix : picture.prefix).append(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '0' || c == '#') {
            seenPlaceholder = true;
            if (afterPoint) {
                ++picture.decimals;
            } else if (c == '0') {
                ++picture.minIntegerDigits;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            picture.grouped = true;
        } else {
            (seenPlaceholder ? picture.suffix : picture.prefix).push_back(c);
        }
    }
    return picture;
}

// The digits by printf, exact for every value; used outside the fast range.
int PrintedDigits(Extended magnitude, char* digits)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    const char* p = buffer;
    int count = 0;
    // printf writes the decimal point of the process's locale ("," in many);
    // only the digits are kept.
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[count++] = *p;
    return std::atoi(p + 1);
}

}  // namespace

int SignificantDigits(Extended magnitude, char* digits)
{
    // From 2^-6 up to 10^18 the value M × 2^e (M the 64-bit significand) is
    // taken to 18 digits exactly in 128-bit integers: D = M × 10^k ÷ 2^-e,
    // rounded to nearest with ties to even, as printf does; there 10^k and M
    // both fit in 64 bits.
    if (!(magnitude >= 0.015625L && magnitude < 1e18L)) return PrintedDigits(magnitude, digits);
    struct {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
    } bits;
    static_assert(sizeof(Extended) >= 10);
    std::memcpy(&bits, &magnitude, 10);
    const int binaryExponent = (bits.signAndExponent & 0x7FFF) - 16383 - 63;
    const int shift = -binaryExponent;               // 5 to 69 in this range
    constexpr Uint128 kLow = 100000000000000000ULL;  // 10^17
    constexpr Uint128 kHigh = kLow * 10;
    // The decimal exponent p with 10^p <= magnitude < 10^(p+1), first from
    // the binary exponent (at most one too small).
    int decimalExponent = static_cast<int>(std::floor((binaryExponent + 63) * 0.30102999566398119521L));
    Uint128 rounded = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Uint128 scale = 1;
        for (int i = 0; i < 17 - decimalExponent; ++i) scale *= 10;
        const Uint128 product = scale * bits.significand;
        rounded = product >> shift;
        const Uint128 remainder = product & ((static_cast<Uint128>(1) << shift) - 1);
        const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
        if (remainder > half || (remainder == half && (rounded & 1) != 0)) ++rounded;
        if (rounded <= kHigh) break;
        ++decimalExponent;
    }
    if (rounded == kHigh) {  // rounded up to the next power of ten
        rounded = kLow;
        ++decimalExponent;
    }
    for (int i = 17; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + static_cast<int>(rounded % 10));
        rounded /= 10;
    }
    return decimalExponent;
}

std::string FormatNumber(Extended value, std::string_view pictureText, const Separators& separators)
{
    const Picture picture = ParsePicture(pictureText);

    // The 18 significant digits, as digits[0].digits[1..17] × 10^exponent.
    std::string digits(18, '0');
    int exponent = 0;
    bool negative = value < 0;
    if (value != 0) exponent = SignificantDigits(negative ? -value : value, digits.data());

    // Round half away from zero to the picture's decimals.
    const int kept = exponent + 1 + picture.decimals;
    if (kept < 0) {
        digits.assign(18, '0');
    } else if (kept < 18) {
        const bool roundUp = digits[static_cast<std::size_t>(kept)] >= '5';
        digits.resize(static_cast<std::size_t>(kept));
        if (roundUp) {
            int i = kept - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }

    // Digit at decimal position p (10^p) of the rounded value.
    auto digitAt = [&](int power) -> char {
        const int index = exponent - power;
        if (index < 0 || index >= static_cast<int>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(index)];
    };

    std::string integerDigits;
    for (int power = exponent; power >= 0; --power) integerDigits.push_back(digitAt(power));
    while (integerDigits.size() > 1 && integerDigits.front() == '0') integerDigits.erase(0, 1);
    if (integerDigits == "0" && picture.minIntegerDigits == 0) integerDigits.clear();
    while (static_cast<int>(integerDigits.size()) < picture.minIntegerDigits) integerDigits.insert(0, 1, '0');

    std::string fraction;
    for (int power = -1; power >= -picture.decimals; --power) fraction.push_back(digitAt(power));

    const bool zero = integerDigits.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    if (zero) negative = false;

    std::string integerPart;
    if (picture.grouped) {
        const std::size_t n = integerDigits.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) integerPart += separators.thousands;
            integerPart.push_back(integerDigits[i]);
        }
    } else {
        integerPart = integerDigits;
    }

    std::string result;
    if (negative) result.push_back('-');
    result += picture.prefix;
    result += integerPart;
    if (picture.decimals > 0) {
        result += separators.decimalPoint;
        result += fraction;
    }
    result += picture.suffix;
    return result;
}

}  // namespace vorande
