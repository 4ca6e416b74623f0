// The load target a run of vorande-run is solved for: the command line's
// --target and --confidence, which a lakes table's Target and Confidence
// cells override for their row, and the eight fields that carry the answer
// after everything else on the run's line (see io/load_target_fields.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/load_target_fields.h"
#include "cli/run_output.h"
#include "cli/target_text.h"
#include "model/model_run.h"

namespace vorande {

// The names of the per-row option columns of a lakes table, in this order.
inline constexpr std::size_t kTargetColumn = 0;
inline constexpr std::size_t kConfidenceColumn = 1;

// What the command line gives, both already read without a problem.
struct CommandTarget {
    std::string text;                  // --target as given; "" without one
    std::optional<LoadTarget> target;  // read from text
    std::string confidenceText;        // --confidence as given; "" without one
    std::optional<double> confidence;  // %, read from confidenceText
};

// A target text read as ParseTargetText reads it, the kind without regard to
// case ("TP=20" is tp=20, as a spreadsheet's autocorrect may leave it).
ParsedTarget ReadTargetText(std::string_view text);

// What one run keeps while its fields are written: the texts the fields'
// values point into.
struct TargetScratch {
    std::vector<TargetField> fields;
};

// Solves the run's target (the command line's, or the row's cells where
// they are not blank) for the run as it ended and appends its eight fields
// to values, pointing into scratch. A cell that cannot be read leaves the
// numbers null, its target_message says why, and a warning is added; so is
// a row without any target, without the warning.
void AppendTargetValues(const ModelRun& run, const CommandTarget& command, std::string_view targetCell,
                        std::string_view confidenceCell, TargetScratch& scratch, std::vector<ExtraValue>& values,
                        std::vector<std::string>& warnings);

}  // namespace vorande
