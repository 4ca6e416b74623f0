#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorande {
namespace {

// GCC's 128-bit integer, for exact decimal digits.
__extension__ typedef unsigned __int128 Uint128;

constexpr std::uint64_t kPowersOfTen[20] = {1ULL,
                                            10ULL,
                                            100ULL,
                                            1000ULL,
                                            10000ULL,
                                            100000ULL,
                                            1000000ULL,
                                            10000000ULL,
                                            100000000ULL,
                                            1000000000ULL,
                                            10000000000ULL,
                                            100000000000ULL,
                                            1000000000000ULL,
                                            10000000000000ULL,
                                            100000000000000ULL,
                                            1000000000000000ULL,
                                            10000000000000000ULL,
                                            100000000000000000ULL,
                                            1000000000000000000ULL,
                                            10000000000000000000ULL};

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
    // the binary exponent (at most one too small): floor(n × log10 2) as
    // (n × 78913) >> 18, exact for the n met here.
    int decimalExponent = ((binaryExponent + 63) * 78913) >> 18;
    Uint128 rounded = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Uint128 product = static_cast<Uint128>(kPowersOfTen[17 - decimalExponent]) * bits.significand;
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
    std::uint64_t remaining = static_cast<std::uint64_t>(rounded);  // below 10^18
    for (int i = 17; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + remaining % 10);
        remaining /= 10;
    }
    return decimalExponent;
}

std::string FormatNumber(Extended value, std::string_view pictureText, const Separators& separators)
{
    const Picture picture = ParsePicture(pictureText);

    // The 18 significant digits, as digits[1].digits[2..18] × 10^exponent;
    // digits[0] takes a carry out of the leading digit.
    char digits[19];
    std::memset(digits, '0', sizeof digits);
    int exponent = 0;
    bool negative = value < 0;
    if (value != 0) exponent = SignificantDigits(negative ? -value : value, digits + 1);
    int first = 1;   // index of the leading digit
    int count = 18;  // digits in use from first on

    // Round half away from zero to the picture's decimals.
    const int kept = exponent + 1 + picture.decimals;
    if (kept < 0) {
        count = 0;
    } else if (kept < 18) {
        const bool roundUp = digits[1 + kept] >= '5';
        count = kept;
        if (roundUp) {
            int i = kept;  // the last kept digit, at index first + kept - 1
            while (i >= 1 && digits[i] == '9') digits[i--] = '0';
            ++digits[i];
            if (i == 0) {  // 99.9 became 100.0: one more leading digit
                first = 0;
                ++count;
                ++exponent;
            }
        }
    }

    // Digit at decimal position p (10^p) of the rounded value.
    auto digitAt = [&](int power) -> char {
        const int index = exponent - power;
        return index < 0 || index >= count ? '0' : digits[first + index];
    };

    // The integer digits without leading zeros, at least as many as the picture's zeros.
    int highest = exponent;
    while (highest >= 0 && digitAt(highest) == '0') --highest;
    highest = std::max(highest, picture.minIntegerDigits - 1);

    bool zero = true;
    for (int power = highest; power >= -picture.decimals; --power)
        if (digitAt(power) != '0') zero = false;
    if (zero) negative = false;

    std::string result;
    result.reserve(32);
    if (negative) result.push_back('-');
    result += picture.prefix;
    for (int power = highest; power >= 0; --power) {
        result.push_back(digitAt(power));
        if (picture.grouped && power > 0 && power % 3 == 0) result += separators.thousands;
    }
    if (picture.decimals > 0) {
        result += separators.decimalPoint;
        for (int power = -1; power >= -picture.decimals; --power) result.push_back(digitAt(power));
    }
    result += picture.suffix;
    return result;
}

}  // namespace vorande
