// The load target a run of vorande-run is solved for, and its answer.
//
// The target as text: "KIND=VALUE" (tp=20, chla=10, secchi=2, tsi=50,
// bloom20=10) and a confidence in percent, as the options --target and
// --confidence and a lakes table's Target and Confidence columns give them;
// numbers use the input's syntax ("." as the decimal point, no grouping). The
// command line's target holds for every run; a row's Target and Confidence
// cells override it for that row.
//
// The answer as eight output fields, after everything else the command
// prints for the run, in this order, each a name and a number (a double at
// full precision), a text or null:
//
//   target                     text    the target as given, "KIND=VALUE"
//   confidence                 number  %, the confidence used; null for bloom20,
//                                      which carries the model error already
//   allowable_avg_in_tp_ug_l   number  P*, ug/L; null when not solved
//   allowable_phos_load_kg_yr  number  P* × OutVol, kg/yr; null when not solved
//   phos_load_kg_yr            number  today's PhosLoad, kg/yr, also for a row
//                                      without a target or with one that cannot
//                                      be read; null without a complete water
//                                      budget
//   load_reduction_pct         number  100 × (1 − allowable ÷ today's), %;
//                                      negative for headroom; null when not
//                                      solved or without a load today
//   allowable_stream_p_ug_l    number  the Stream P giving the allowable load,
//                                      ug/L; null where the watershed cannot
//                                      reach it (or not solved)
//   target_message             text    "" when solved with a Stream P; else why
//                                      not solved, or why no Stream P reaches it
//   allowable_pred_tp_ug_l     number  the predictions at P*, as the Load
//   allowable_pred_chla_ug_l           Target dialog shows them (without the
//   allowable_pred_secchi_m            margin), ug/L and m; null when not solved
//
// Every run gets the fields, however it ended: one without a complete water
// budget (an input error, say) has nulls and a target_message that says why.
//
// With --calibrate, the answer calibrated to the lake (model/calibrated_target.h)
// as eleven more fields, after every other extra value of the line:
//
//   calibration_factor         number  observed ÷ predicted today of the goal's
//                                      quantity (TP for tp and tsi, chlorophyll
//                                      a for chla and bloom20, Secchi depth)
//   calibration_t              number  the prediction grid's t statistic of it
//   calibration_significant    boolean |t| above 1.96 (two-sided 5 %); CSV TRUE
//                                      or FALSE
//   calibrated_allowable_avg_in_tp_ug_l calibrated_allowable_phos_load_kg_yr
//   calibrated_load_reduction_pct calibrated_allowable_stream_p_ug_l
//   calibrated_target_message
//   calibrated_allowable_pred_tp_ug_l calibrated_allowable_pred_chla_ug_l
//   calibrated_allowable_pred_secchi_m
//                                      as the target's keys of the same names
//                                      without "calibrated_", for the calibrated
//                                      prediction; the predictions each
//                                      calibrated to its own observation
//
// The numbers are null where the goal's quantity was not observed (not
// sampled, or not above 0), and calibrated_target_message says so; each
// calibrated prediction is null where its own quantity was not observed.
//
// With --margin-pct P, the explicit margin of safety (model/explicit_margin.h)
// as three fields after those:
//
//   loading_capacity_kg_yr     number  the load at which the model's prediction
//                                      meets the goal (the target at 50 %)
//   allowable_phos_load_explicit_margin_kg_yr
//                              number  (1 − P/100) × the loading capacity
//   load_reduction_explicit_margin_pct
//                              number  100 × (1 − that ÷ today's load), %
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/chance_request.h"
#include "batch/run_output.h"
#include "io/expected.h"
#include "model/calibrated_target.h"
#include "model/explicit_margin.h"
#include "model/load_target.h"
#include "model/model_run.h"
#include "run/lake_screening.h"

namespace vorande {

// ---- the target as text ----------------------------------------------------

// The kinds' names in the text, in the order of TargetKind.
inline constexpr std::array<std::string_view, 5> kTargetKindNames = {"tp", "chla", "secchi", "tsi", "bloom20"};

std::string_view TargetKindName(TargetKind kind);

// The target read from "KIND=VALUE", or the problem in words for a usage
// message, e.g.
// target "tp" is not KIND=VALUE (KIND one of tp, chla, secchi, tsi, bloom20).
// The confidence of the result is 50; set it from ParseConfidenceText.
Expected<LoadTarget> ParseTargetText(std::string_view text);

// A target text read as ParseTargetText reads it, the kind without regard to
// case ("TP=20" is tp=20, as a spreadsheet's autocorrect may leave it).
Expected<LoadTarget> ReadTargetText(std::string_view text);

// A confidence in percent ("90", "97.5", "90%"), at or above 50 (the
// prediction itself) and below 100; a fraction (0.9) is refused with a hint.
Expected<double> ParseConfidenceText(std::string_view text);

// The chance the allowable load is sought for, in percent ("90", "97.5",
// "90%"), from 50 to 99, read as a confidence is; a fraction (0.9) is
// refused with a hint.
Expected<double> ParseChanceLevelText(std::string_view text);

// An explicit margin in percent ("10", "12.5", "10%"), from 0 to 50.
Expected<double> ParseMarginText(std::string_view text);

// ---- the answer as fields --------------------------------------------------

struct TargetField {
    std::string name;
    // null, a number, a text or a truth value.
    std::variant<std::monostate, double, std::string, bool> value;
};

// The names alone, in output order (a CSV header's columns).
const std::vector<std::string_view>& LoadTargetFieldNames();

// The values of a solved (or unsolved) target, in the order above, appended
// to values; the texts point into targetText and result.
void AppendLoadTargetValues(std::string_view targetText, const LoadTarget& target, const LoadTargetResult& result,
                            std::vector<ExtraValue>& values);

// The same as named fields, in the order above.
std::vector<TargetField> LoadTargetFields(std::string_view targetText, const LoadTarget& target,
                                          const LoadTargetResult& result);

// Solves the target for the run as it stands and gives its fields: all that
// a run of vorande-run needs once the calculation has ended, however it ended.
std::vector<TargetField> SolveLoadTargetFields(const ModelRun& run, std::string_view targetText,
                                               const LoadTarget& target);

// The names of the calibrated answer's and the explicit margin's fields, in
// output order.
const std::vector<std::string_view>& CalibrationFieldNames();
const std::vector<std::string_view>& ExplicitMarginFieldNames();

// The calibrated answer's fields of a solved calibrated target, and for the
// run as it stands.
std::vector<TargetField> CalibrationFields(const CalibratedTargetResult& result);
std::vector<TargetField> SolveCalibrationFields(const ModelRun& run, const LoadTarget& target);
// The explicit margin's fields of a solved margin, and for the run as it
// stands.
std::vector<TargetField> ExplicitMarginFields(const ExplicitMarginResult& result);
std::vector<TargetField> SolveExplicitMarginFields(const ModelRun& run, const LoadTarget& target, double marginPct);

// ---- the target of one run -------------------------------------------------

// The per-row option columns of a lakes table: they set the target for
// their row alone.
inline constexpr std::array<std::string_view, 2> kRowOptionNames = {"Target", "Confidence"};
inline constexpr std::size_t kTargetColumn = 0;
inline constexpr std::size_t kConfidenceColumn = 1;

// What the command line gives, both already read without a problem.
struct CommandTarget {
    std::string text;                         // --target as given; "" without one
    std::optional<LoadTarget> target;         // read from text
    std::string confidenceText;               // --confidence as given; "" without one
    std::optional<double> confidence;         // %, read from confidenceText
    bool calibrate = false;                   // --calibrate
    std::optional<double> explicitMarginPct;  // --margin-pct, %
    ChanceRequest chance;                     // --chance and its options
};

// The target of one run: the command line's, or the row's cells where they
// are not blank, with the confidence it is met at.
struct RunTarget {
    std::string_view text;             // the target as given for the run; "" without one
    std::optional<LoadTarget> target;  // none without a target, or when a cell could not be read
    std::string problem;               // why a cell could not be read, or ""
};
RunTarget TargetOfRun(const CommandTarget& command, std::string_view targetCell, std::string_view confidenceCell);

// What one run keeps while its fields are written: the text a target that
// was not solved gives as its message, and the calibrated answer's and the
// margin's fields.
struct TargetScratch {
    std::string message;
    std::vector<TargetField> calibration;  // the calibrated answer's and the margin's
};

// The fields of the run's target for the screened lake, whose load target
// was solved for it (ScreeningTarget does not solve it again), appended to
// values, their texts pointing into target, the screening and scratch. A cell
// that could not be read leaves the numbers null, its target_message says
// why, and a warning is added; so is a row without any target, without the
// warning.
void AppendTargetValues(const RunTarget& target, const LakeScreening& lake, TargetScratch& scratch,
                        std::vector<ExtraValue>& values, std::vector<std::string>& warnings);

// After the target's fields (AppendTargetValues) and everything else: the
// calibrated answer's fields (with calibrate) and then the explicit margin's
// (with a margin), for the same target of the run, as the screened lake
// solved them (no solve here). A run without a target has nulls, its
// calibrated_target_message the target's. A truth value is written as
// JSON's true or false, in CSV as TRUE or FALSE.
void AppendCalibrationValues(const RunTarget& target, const LakeScreening& lake, bool calibrate, bool margin, bool csv,
                             TargetScratch& scratch, std::vector<ExtraValue>& values);

}  // namespace vorande
