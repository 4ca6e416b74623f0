// A second, deliberately plain way to the result texts, to check the fast
// one against: the 18 significant digits from printf (glibc rounds them
// correctly, to nearest with ties to even), laid out digit by digit at
// their decimal positions, rounded half away from zero at the picture's last
// decimal with the carry walked up by hand, then written out with the
// separators. It shares no code with model/number_text.cpp.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/number_text.h"

namespace vorande::reference {

// A picture as its parts, so that the reference needs no picture reader.
struct PictureParts {
    const char* picture;  // the same picture as FormatNumber reads it
    const char* prefix;
    const char* suffix;
    int decimals;
    int minIntegerDigits;
    bool grouped;
};

// The program's own pictures and a few others with literal texts, no
// integer zero and more zeros.
inline const std::vector<PictureParts>& Pictures()
{
    static const std::vector<PictureParts> pictures = {
        {"0", "", "", 0, 1, false},        {"0.0", "", "", 1, 1, false},
        {"0.00", "", "", 2, 1, false},     {"0.000", "", "", 3, 1, false},
        {"#,##0.0", "", "", 1, 1, true},   {"#,##0.00", "", "", 2, 1, true},
        {"0'%", "", "%", 0, 1, false},     {"#.00", "", "", 2, 0, false},
        {"000.0", "", "", 1, 3, false},    {"'$ '#,##0.00' each'", "$ ", " each", 2, 1, true},
        {"0.000000", "", "", 6, 1, false},
    };
    return pictures;
}

inline std::string Text(Extended value, const PictureParts& picture, const Separators& separators)
{
    // Digit of each decimal position (10^position) of the 18-digit value.
    std::map<int, int> digits;
    const bool negative = value < 0;
    if (value != 0) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.17Le", negative ? -value : value);
        std::string mantissa;
        const char* p = printed;
        for (; *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') mantissa.push_back(*p);
        const int exponent = std::atoi(p + 1);
        for (int i = 0; i < static_cast<int>(mantissa.size()); ++i) digits[exponent - i] = mantissa[i] - '0';
    }
    auto digitAt = [&](int position) {
        const auto found = digits.find(position);
        return found == digits.end() ? 0 : found->second;
    };

    // Half away from zero: the first dropped digit decides.
    const int last = -picture.decimals;
    const bool up = digitAt(last - 1) >= 5;
    for (auto it = digits.begin(); it != digits.end() && it->first < last;) it = digits.erase(it);
    if (up) {
        int position = last;
        while (digitAt(position) == 9) digits[position++] = 0;
        digits[position] = digitAt(position) + 1;
    }

    int highest = picture.minIntegerDigits - 1;
    for (const auto& [position, digit] : digits)
        if (digit != 0 && position > highest) highest = position;
    bool zero = true;
    for (const auto& entry : digits)
        if (entry.second != 0) zero = false;

    std::string text;
    if (negative && !zero) text += '-';
    text += picture.prefix;
    for (int position = highest; position >= 0; --position) {
        text += static_cast<char>('0' + digitAt(position));
        if (picture.grouped && position > 0 && position % 3 == 0) text += separators.thousands;
    }
    if (picture.decimals > 0) {
        text += separators.decimalPoint;
        for (int position = -1; position >= last; --position) text += static_cast<char>('0' + digitAt(position));
    }
    text += picture.suffix;
    return text;
}

// Values of every kind the texts meet: results of all magnitudes (those
// below 2^-6 and from 10^18 on take printf's digits), ties at a picture's
// decimals and at the 18th digit, the neighbours of ties, doubles and
// 48-bit reals.
class ValueSource {
public:
    explicit ValueSource(std::uint64_t seed) : random_(seed) {}

    Extended Next()
    {
        const Extended sign = random_() % 4 == 0 ? -1 : 1;
        switch (random_() % 6) {
            case 0: {  // a full extended value of any magnitude up to 10^±30
                const Extended unit = ldexpl(static_cast<Extended>(random_() | (1ULL << 63)), -63);
                return sign * unit * powl(10.0L, static_cast<Extended>(static_cast<int>(random_() % 61) - 30));
            }
            case 1: {  // a double, as most results are
                const double magnitude = std::exp(std::uniform_real_distribution<double>(-25.0, 45.0)(random_));
                return sign * magnitude;
            }
            case 2: {  // a few bits: exact ties at the picture's decimals
                return sign * ldexpl(static_cast<Extended>(random_() % 100000), -static_cast<int>(random_() % 12));
            }
            case 3: {  // a decimal number of up to 6 decimals, and its neighbours
                const Extended decimal =
                    static_cast<Extended>(random_() % 10000000) / powl(10.0L, static_cast<Extended>(random_() % 7));
                const int step = static_cast<int>(random_() % 3);
                return sign * (step == 0 ? decimal : nextafterl(decimal, step == 1 ? 0.0L : 1e30L));
            }
            case 4: {  // a tie at the 18th digit: 18 digits and a 5 after them, where it is exact
                const Extended digits =
                    static_cast<Extended>(100000000000000000ULL + random_() % 900000000000000000ULL);
                return sign * (digits + 0.5L) *
                       powl(10.0L, static_cast<Extended>(static_cast<int>(random_() % 5) - 17));
            }
            default: {  // zero, and the smallest and largest magnitudes
                const Extended edges[] = {0.0L, 1e-4000L, 1e-300L, 0.015625L, 1e18L, 1e300L, 1e4000L, 0.5L, 0.05L};
                return sign * edges[random_() % (sizeof edges / sizeof edges[0])];
            }
        }
    }

    std::mt19937_64& Random() { return random_; }

private:
    std::mt19937_64 random_;
};

}  // namespace vorande::reference
