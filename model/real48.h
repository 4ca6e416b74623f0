// The 48-bit real of the model-run file's format, in which every number
// field of the input sheet is held: a sign, a 39-bit fraction with a hidden
// bit (40 significant bits) and an 8-bit exponent. Its values are a subset
// of the doubles, so a field holds it as a double that has passed through one
// of these roundings.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "model/checked_math.h"

namespace vorande {

// Rounds to 40 significant bits, to nearest with ties to even. A magnitude
// below 2^-128 becomes 0; nothing when the rounded magnitude is 2^127 or more.
[[nodiscard]] inline std::optional<double> RoundReal48(Extended x)
{
    if (std::isnan(x) || std::isinf(x)) return std::nullopt;
    // The extended value is M × 2^(E − 16383 − 63) with a 64-bit significand
    // M whose top bit is set (a zero or a denormal has E = 0).
    struct {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
    } bits;
    std::memcpy(&bits, &x, 10);
    int exponent = (bits.signAndExponent & 0x7FFF) - 16383;
    if ((bits.signAndExponent & 0x7FFF) == 0 || exponent < -128) return 0.0;  // below 2^-128

    // Keep the top 40 bits, to nearest with ties to even.
    std::uint64_t kept = bits.significand >> 24;
    const std::uint64_t dropped = bits.significand & 0xFFFFFF;
    if (dropped > 0x800000 || (dropped == 0x800000 && (kept & 1) != 0)) ++kept;
    if ((kept >> 40) != 0) {  // carried into a new leading bit
        kept >>= 1;
        ++exponent;
    }
    if (exponent >= 127) return std::nullopt;

    // The same number as a double: 39 fraction bits placed at the top of its 52.
    const std::uint64_t sign = (bits.signAndExponent & 0x8000) != 0 ? 1ULL << 63 : 0;
    const std::uint64_t fraction = (kept & ((1ULL << 39) - 1)) << 13;
    const std::uint64_t word = sign | (static_cast<std::uint64_t>(exponent + 1023) << 52) | fraction;
    double result;
    std::memcpy(&result, &word, sizeof result);
    return result;
}

// The same rounding as a store into a 48-bit field: a value that does not
// fit is "Floating point overflow".
inline double StoreReal48(Extended x)
{
    Finite(x);
    const std::optional<double> stored = RoundReal48(x);
    if (!stored) [[unlikely]]
        ThrowFault(FaultKind::Overflow);
    return *stored;
}

}  // namespace vorande
