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

// The shape of a picture; its literal texts stay in the picture and are
// copied from there, so reading a picture needs no storage of its own.
struct Picture {
    std::string_view text;
    // The literal texts, when each is known to be one run of characters.
    std::string_view prefix;
    std::string_view suffix;
    bool literalRuns = false;
    std::size_t prefixLength = 0;
    std::size_t suffixLength = 0;
    int decimals = 0;
    int minIntegerDigits = 0;
    bool grouped = false;
};

// Calls literal(c, inSuffix) for each literal character of the picture in
// order: the characters of a quoted text, which runs to the closing quote
// or to the end of the picture, and every character that is not a
// placeholder, point or comma. Those before the first placeholder are the
// prefix, the others the suffix. placeholder(c, afterPoint) is called for
// each "0" and "#", comma() for each ",".
template <typename Literal, typename Placeholder, typename Comma>
constexpr void WalkPicture(std::string_view text, Literal literal, Placeholder placeholder, Comma comma)
{
    bool seenPlaceholder = false;
    bool afterPoint = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = text.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            for (std::size_t k = i + 1; k < end; ++k) literal(text[k], seenPlaceholder);
            i = end;
        } else if (c == '0' || c == '#') {
            seenPlaceholder = true;
            placeholder(c, afterPoint);
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            comma();
        } else {
            literal(c, seenPlaceholder);
        }
    }
}

constexpr Picture ParsePicture(std::string_view text)
{
    Picture picture;
    picture.text = text;
    WalkPicture(
        text, [&](char, bool inSuffix) { ++(inSuffix ? picture.suffixLength : picture.prefixLength); },
        [&](char c, bool afterPoint) {
            if (afterPoint) {
                ++picture.decimals;
            } else if (c == '0') {
                ++picture.minIntegerDigits;
            }
        },
        [&] { picture.grouped = true; });
    return picture;
}

// A picture whose literal texts are the given runs of it.
constexpr Picture WithLiteralRuns(std::string_view text, std::string_view prefix, std::string_view suffix)
{
    Picture picture = ParsePicture(text);
    picture.prefix = prefix;
    picture.suffix = suffix;
    picture.literalRuns = picture.prefixLength == prefix.size() && picture.suffixLength == suffix.size();
    return picture;
}

// The pictures of the program's result texts, read once, the most used first.
constexpr Picture kKnownPictures[] = {
    WithLiteralRuns("0'%", "", "%"),     WithLiteralRuns("0", "", ""),    WithLiteralRuns("#,##0.0", "", ""),
    WithLiteralRuns("#,##0.00", "", ""), WithLiteralRuns("0.00", "", ""), WithLiteralRuns("0.0", "", ""),
    WithLiteralRuns("0.000", "", ""),
};

// What the short way of writing (ShortText) takes for granted.
constexpr bool KnownPicturesAreShort()
{
    for (const Picture& known : kKnownPictures)
        if (!known.literalRuns || known.minIntegerDigits != 1 || known.decimals > 3) return false;
    return true;
}
static_assert(KnownPicturesAreShort(), "a known picture has its literal texts as runs, one zero and few decimals");

// The known picture that the text is, or nullptr.
const Picture* KnownPicture(std::string_view text)
{
    for (const Picture& known : kKnownPictures)
        if (text.size() == known.text.size() && std::memcmp(text.data(), known.text.data(), text.size()) == 0)
            return &known;
    return nullptr;
}

char* WriteText(char* out, std::string_view text)
{
    if (text.size() == 1) {  // the usual separator
        *out = text[0];
        return out + 1;
    }
    for (const char c : text) *out++ = c;
    return out;
}

// Copies the prefix (or the suffix) of the picture to out; returns the end.
char* WriteLiterals(const Picture& picture, bool suffix, char* out)
{
    if (picture.literalRuns) return WriteText(out, suffix ? picture.suffix : picture.prefix);
    WalkPicture(
        picture.text,
        [&](char c, bool inSuffix) {
            if (inSuffix == suffix) *out++ = c;
        },
        [](char, bool) {}, [] {});
    return out;
}

// Nine decimal digits of a number below 10^9, leading zeros included.
void WriteNineDigits(std::uint32_t number, char* out)
{
    for (int i = 8; i >= 0; --i) {
        out[i] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
}

// The 18 digits by printf, exact for every value; used outside the fast range.
std::uint64_t PrintedInteger(Extended magnitude, int& exponent)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    const char* p = buffer;
    std::uint64_t digits = 0;
    // printf writes the decimal point of the process's locale ("," in many);
    // only the digits are kept.
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    exponent = std::atoi(p + 1);
    return digits;
}

// The 18 significant digits of a magnitude above 0 as an integer D with
// 10^17 <= D < 10^18, rounded to nearest with ties to even, and the decimal
// exponent of its first digit: the magnitude is about D × 10^(exponent − 17).
std::uint64_t EighteenDigits(Extended magnitude, int& exponent)
{
    // From 2^-6 up to 10^18 the value M × 2^e (M the 64-bit significand) is
    // taken to 18 digits exactly in 128-bit integers: D = M × 10^k ÷ 2^-e,
    // rounded to nearest with ties to even, as printf does; there 10^k and M
    // both fit in 64 bits.
    if (!(magnitude >= 0.015625L && magnitude < 1e18L)) [[unlikely]]
        return PrintedInteger(magnitude, exponent);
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
    exponent = decimalExponent;
    return static_cast<std::uint64_t>(rounded);  // below 10^18
}

}  // namespace

int SignificantDigits(Extended magnitude, char* digits)
{
    int exponent = 0;
    const std::uint64_t number = EighteenDigits(magnitude, exponent);
    WriteNineDigits(static_cast<std::uint32_t>(number / 1000000000), digits);
    WriteNineDigits(static_cast<std::uint32_t>(number % 1000000000), digits + 9);
    return exponent;
}

namespace {

// 0.09 of the last of d decimals, for d from 0 to 18 (see RoundedNumber).
constexpr int kZeroBelowCount = 19;
constexpr Extended kZeroBelow[kZeroBelowCount] = {9e-2L,  9e-3L,  9e-4L,  9e-5L,  9e-6L,  9e-7L,  9e-8L,
                                                  9e-9L,  9e-10L, 9e-11L, 9e-12L, 9e-13L, 9e-14L, 9e-15L,
                                                  9e-16L, 9e-17L, 9e-18L, 9e-19L, 9e-20L};

// A value taken to 18 significant digits and rounded to a picture, held as
// a whole number N of units of 10^scale; its text's length is known before
// a character of it is written.
class RoundedNumber {
public:
    RoundedNumber(Extended value, const Picture& picture, const Separators& separators)
        : picture_(picture), separators_(separators), scale_(-picture_.decimals)
    {
        const bool negative = value < 0;
        const Extended magnitude = negative ? -value : value;
        std::uint64_t number = 0;
        // Below 0.09 of the picture's last decimal the 18 digits round to
        // less than 0.1 of it, so the value is shown as 0: its digits are
        // not needed.
        const bool belowLastDecimal =
            picture_.decimals < kZeroBelowCount ? magnitude < kZeroBelow[picture_.decimals] : value == 0;
        if (!belowLastDecimal) {
            int exponent = 0;
            const std::uint64_t digits = EighteenDigits(magnitude, exponent);
            // Round half away from zero to the picture's decimals: keep the
            // digits down to 10^-decimals, and add one when the first digit
            // dropped is 5 or more.
            const int kept = exponent + 1 + picture_.decimals;
            if (kept >= 18) {  // nothing to drop
                number = digits;
                scale_ = exponent - 17;
            } else if (kept >= 0) {
                const std::uint64_t unit = kPowersOfTen[18 - kept];
                number = digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
            }
        }
        // A value that rounds to zero has no sign.
        negative_ = negative && number != 0;
        while (number != 0) {
            digits_[kMaxDigits - 1 - digitCount_++] = static_cast<char>('0' + number % 10);
            number /= 10;
        }
        // The integer digits without leading zeros, at least as many as the picture's zeros.
        highest_ =
            std::max(digitCount_ > 0 ? std::max(digitCount_ - 1 + scale_, -1) : -1, picture_.minIntegerDigits - 1);
    }

    std::size_t Length() const
    {
        std::size_t length = (negative_ ? 1 : 0) + picture_.prefixLength + picture_.suffixLength;
        length += static_cast<std::size_t>(highest_ + 1);
        if (picture_.grouped && highest_ > 0)
            length += static_cast<std::size_t>(highest_ / 3) * separators_.thousands.size();
        if (picture_.decimals > 0)
            length += separators_.decimalPoint.size() + static_cast<std::size_t>(picture_.decimals);
        return length;
    }

    // Writes the Length() characters of the text from out on.
    void Write(char* out) const
    {
        if (negative_) *out++ = '-';
        if (picture_.prefixLength != 0) out = WriteLiterals(picture_, false, out);
        for (int power = highest_; power >= 0; --power) {
            *out++ = DigitAt(power);
            if (picture_.grouped && power > 0 && power % 3 == 0) out = WriteText(out, separators_.thousands);
        }
        if (picture_.decimals > 0) {
            out = WriteText(out, separators_.decimalPoint);
            for (int power = -1; power >= -picture_.decimals; --power) *out++ = DigitAt(power);
        }
        if (picture_.suffixLength != 0) WriteLiterals(picture_, true, out);
    }

private:
    static constexpr int kMaxDigits = 20;

    // Digit at decimal position p (10^p) of the rounded value.
    char DigitAt(int power) const
    {
        const int index = power - scale_;
        return index < 0 || index >= digitCount_ ? '0' : digits_[kMaxDigits - 1 - index];
    }

    const Picture& picture_;
    const Separators& separators_;
    int scale_;
    // The digits of N, its units digit last.
    char digits_[kMaxDigits];
    int digitCount_ = 0;
    int highest_ = 0;
    bool negative_ = false;
};

// The sign, exponent and significand of an extended value, read once, so
// that the short way does its work in integers.
struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

ExtendedBits BitsOf(const Extended& value)
{
    ExtendedBits bits;
    std::memcpy(&bits.significand, &value, 8);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return bits;
}

// The same bits for a double, which the extended type holds exactly, read
// without the x87 unit. A zero or subnormal double gets the bits of a zero
// (every such magnitude is shown as 0), an infinite or NaN one those of an
// infinity, which send the text the general way.
ExtendedBits BitsOf(const double& value)
{
    std::uint64_t word;
    std::memcpy(&word, &value, sizeof word);
    const int exponent = static_cast<int>((word >> 52) & 0x7FF);
    const std::uint16_t sign = (word >> 63) != 0 ? 0x8000 : 0;
    if (exponent == 0) return {0, sign};
    if (exponent == 0x7FF) return {1ULL << 63, static_cast<std::uint16_t>(sign | 0x7FFF)};
    return {(1ULL << 63) | ((word & ((1ULL << 52) - 1)) << 11),
            static_cast<std::uint16_t>(sign | (exponent - 1023 + 16383))};
}

// For d decimals, a magnitude below 2^kZeroBelowExponent[d] is below 0.09
// of the last decimal and so shown as 0 (see RoundedNumber).
constexpr int kZeroBelowExponent[4] = {-4, -7, -11, -14};

// The quick form of RoundDirectly below for the usual magnitudes, in 64
// bits: the top 53 bits m of the significand give q = m × 10^decimals, and
// y lies in [q, q + 10^decimals) units of 2^-shift. With the 18 digits' move
// on top, unless a half lies near that interval, every value in it rounds
// alike. False, with nothing decided, otherwise.
[[gnu::always_inline]] inline bool RoundDirectlyQuick(const ExtendedBits& bits, int decimals, std::uint64_t& number)
{
    const int shift = 52 - ((bits.signAndExponent & 0x7FFF) - 16383);
    if (shift < 16 || shift > 62) return false;
    const std::uint64_t q = (bits.significand >> 11) * kPowersOfTen[decimals];  // below 2^63
    const std::uint64_t whole = q >> shift;
    if (whole >= kPowersOfTen[16]) return false;
    const std::uint64_t unit = std::uint64_t{1} << shift;
    const std::uint64_t fraction = q & (unit - 1);
    const std::uint64_t half = unit >> 1;
    // The cut bits, and at least 2^-57 × y (above 5 × 10^-18 × y) for the 18 digits.
    const std::uint64_t spread = kPowersOfTen[decimals] + ((q + kPowersOfTen[decimals]) >> 57) + 1;
    if (fraction > half + spread && fraction + 2 * spread < unit + half) {
        number = whole + 1;
    } else if (fraction + 2 * spread < half) {
        number = whole;
    } else {
        return false;
    }
    return true;
}

// The magnitude rounded half away from zero to a whole number of units of
// 10^-decimals, straight from its binary value, where that is provably the
// same as rounding its 18 digits: y = magnitude × 10^decimals is formed
// exactly in 128 bits, and the 18 digits move y by at most 5 × 10^-18 × y,
// so unless the fraction of y lies that close to one half, both ways round
// alike. False, with nothing decided, near a half or outside the range.
bool RoundDirectly(const ExtendedBits& bits, int decimals, std::uint64_t& number)
{
    const int shift = 63 - ((bits.signAndExponent & 0x7FFF) - 16383);  // magnitude = M ÷ 2^shift
    if (shift < 1 || shift > 120) return false;
    const Uint128 product = static_cast<Uint128>(bits.significand) * kPowersOfTen[decimals];  // y × 2^shift
    const Uint128 whole = product >> shift;
    if (whole >= kPowersOfTen[16]) return false;  // the 18 digits would not all be kept
    const Uint128 fraction = product & ((static_cast<Uint128>(1) << shift) - 1);
    const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
    // At least 2^-57 × y (above 5 × 10^-18 × y) in units of 2^-shift.
    const Uint128 margin = (product >> 57) + (static_cast<Uint128>(1) << (shift > 57 ? shift - 57 : 0));
    if (fraction > half + margin) {
        number = static_cast<std::uint64_t>(whole) + 1;
    } else if (fraction + margin < half) {
        number = static_cast<std::uint64_t>(whole);
    } else {
        return false;
    }
    return true;
}

// The text of a value for one of the known pictures, written the short
// way into the room place(length) gives: the value rounded to the picture
// is a whole number N of its last decimals, and the text is N's digits with
// the point and the groups put in. False, with nothing placed, when the
// value has more than 18 digits before the last decimal; the general way
// then writes it.
template <typename Value, typename Place>
bool ShortText(const Value& value, const ExtendedBits& bits, const Picture& picture, const Separators& separators,
               Place place)
{
    const int decimals = picture.decimals;  // 0 to 3 for a known picture
    bool negative = (bits.signAndExponent & 0x8000) != 0;
    std::uint64_t number = 0;
    if ((bits.signAndExponent & 0x7FFF) - 16383 >= kZeroBelowExponent[decimals] &&
        !RoundDirectlyQuick(bits, decimals, number) && !RoundDirectly(bits, decimals, number)) {
        // Near a half: the 18 digits decide.
        negative = value < 0;
        const Extended magnitude = negative ? -value : value;
        int exponent = 0;
        const std::uint64_t digits = EighteenDigits(magnitude, exponent);
        const int kept = exponent + 1 + decimals;
        if (kept >= 18) return false;
        if (kept >= 0) {
            const std::uint64_t unit = kPowersOfTen[18 - kept];
            number = digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
        }
    }
    // The text's length from the number of N's digits, at least one integer digit.
    const bool zero = number == 0;
    int count = 1;
    while (count < 20 && number >= kPowersOfTen[count]) ++count;
    if (count <= decimals) count = decimals + 1;
    const int integerDigits = count - decimals;
    const int groups = picture.grouped ? (integerDigits - 1) / 3 : 0;
    const std::size_t length = (negative && !zero ? 1 : 0) + picture.prefixLength + picture.suffixLength +
                               static_cast<std::size_t>(count) +
                               static_cast<std::size_t>(groups) * separators.thousands.size() +
                               (decimals > 0 ? separators.decimalPoint.size() : 0);

    // Written from the end: the suffix, the decimals, the point, the integer
    // digits with a separator before each group of three, the prefix, the sign.
    char* out = place(length) + length;
    out -= picture.suffix.size();
    WriteText(out, picture.suffix);
    for (int i = 0; i < decimals; ++i) {
        *--out = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    if (decimals > 0) {
        out -= separators.decimalPoint.size();
        WriteText(out, separators.decimalPoint);
    }
    for (int digit = 0, inGroup = 0; digit < integerDigits; ++digit, ++inGroup) {
        if (inGroup == 3 && groups > 0) {
            out -= separators.thousands.size();
            WriteText(out, separators.thousands);
            inGroup = 0;
        }
        *--out = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    out -= picture.prefix.size();
    WriteText(out, picture.prefix);
    if (negative && !zero) *--out = '-';
    return true;
}

// Writes the text into the room place(length) gives for it: the short way
// for the program's own pictures, else the general one.
template <typename Value, typename Place>
void WriteNumber(const Value& value, std::string_view pictureText, const Separators& separators, Place place)
{
    const Picture* known = KnownPicture(pictureText);
    if (known != nullptr && ShortText(value, BitsOf(value), *known, separators, place)) return;
    const Picture picture = known != nullptr ? *known : ParsePicture(pictureText);
    const RoundedNumber number(value, picture, separators);
    number.Write(place(number.Length()));
}

}  // namespace

std::string FormatNumber(Extended value, std::string_view picture, const Separators& separators)
{
    // A text of up to 15 characters lives inside the string itself.
    std::string text;
    WriteNumber(value, picture, separators, [&](std::size_t length) {
        text.resize(length);
        return text.data();
    });
    return text;
}

void AppendNumber(std::string& out, Extended value, std::string_view picture, const Separators& separators)
{
    WriteNumber(value, picture, separators, [&](std::size_t length) {
        const std::size_t start = out.size();
        out.resize(start + length);
        return out.data() + start;
    });
}

void AssignNumber(std::string& out, double value, std::string_view picture, const Separators& separators)
{
    WriteNumber(value, picture, separators, [&](std::size_t length) {
        out.resize(length);
        return out.data();
    });
}

void AssignNumber(std::string& out, Extended value, std::string_view picture, const Separators& separators)
{
    WriteNumber(value, picture, separators, [&](std::size_t length) {
        out.resize(length);
        return out.data();
    });
}

}  // namespace vorande
