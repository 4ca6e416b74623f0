#include "model/number_text.h"

#include <cstdio>
#include <cstdlib>

namespace vorande {
namespace {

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

}  // namespace

std::string FormatNumber(Extended value, std::string_view pictureText, const Separators& separators)
{
    const Picture picture = ParsePicture(pictureText);

    // The 18 significant digits, as digits[0].digits[1..17] × 10^exponent.
    std::string digits(18, '0');
    int exponent = 0;
    bool negative = value < 0;
    if (value != 0) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17Le", value < 0 ? -value : value);
        std::string_view text(buffer);
        digits.clear();
        std::size_t i = 0;
        // printf writes the decimal point of the process's locale ("," in
        // many); only the digits are kept.
        for (; i < text.size() && text[i] != 'e'; ++i)
            if (text[i] >= '0' && text[i] <= '9') digits.push_back(text[i]);
        exponent = std::atoi(buffer + i + 1);
    }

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
