// A load target as text: "KIND=VALUE" (tp=20, chla=10, secchi=2, tsi=50,
// bloom20=10) and a confidence in percent, as vorande-run's options and a
// lakes table's Target and Confidence columns give them. Numbers use the
// input's syntax ("." as the decimal point, no grouping).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/load_target.h"

namespace vorande {

// The kinds' names in the text, in the order of TargetKind.
inline constexpr std::array<std::string_view, 5> kTargetKindNames = {"tp", "chla", "secchi", "tsi", "bloom20"};

std::string_view TargetKindName(TargetKind kind);

// The target read from "KIND=VALUE"; problem is "" then. Otherwise no target
// and a problem in words for a usage message, e.g.
// target "tp" is not KIND=VALUE (KIND one of tp, chla, secchi, tsi, bloom20).
// The confidence of the result is 50; set it from ParseConfidenceText.
struct ParsedTarget {
    std::optional<LoadTarget> target;
    std::string problem;
};
ParsedTarget ParseTargetText(std::string_view text);

// A confidence in percent ("90", "97.5", "90%"), at or above 50 (the
// prediction itself) and below 100; a fraction (0.9) is refused with a hint.
struct ParsedConfidence {
    std::optional<double> confidence;
    std::string problem;
};
ParsedConfidence ParseConfidenceText(std::string_view text);

}  // namespace vorande
