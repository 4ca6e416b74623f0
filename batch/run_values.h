// The model's numbers of one run at full precision, for vorande-run
// --values: the budget, the predictions with their errors and tests, the
// chlorophyll a frequencies and the trophic state indices, each under a
// stable snake_case name that carries its unit.
//
// A number is there exactly where the run got as far as forming it: the
// model keeps each number as it shows its text (RunNumbers), and these are
// those numbers, not formed again. The budget is shown only on the Output
// page at the end of the calculation, so for it (and the alkalinity
// estimate) the witness is the retention coefficient, the first text the
// predictions write once the whole budget is formed: a run that stops for
// want of an observed chlorophyll a still has its budget.
//
// An observation the lake was not sampled for has no number: its observed
// value, residual, t statistic, observed frequencies and index are null (the
// window shows "NA"), and the average index is that of the indices there
// are. The indices of the predictions follow, for every run that completed.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "batch/run_output.h"
#include "model/model_run.h"
#include "model/run_numbers.h"

namespace vorande {

inline constexpr std::size_t kRunValueCount = 47;

// The names in output order: the budget (out_vol_hm3_yr ... ret_coef), TP,
// chlorophyll a and Secchi depth (observed, predicted, standard error,
// natural-log residual, t statistic), the exceedance fractions per case and
// threshold (obs_exceed_10 ... case_c_exceed_60), the four indices, the
// four indices of the predictions (pred_tp_tsi ... pred_avg_tsi).
extern const std::array<std::string_view, kRunValueCount> kRunValueNames;

// The values of a run that has ended, however it ended, one per name; null
// where the run did not reach the value, and cv_tp_ug_l null where the
// alkalinity estimate is not available ("NA").
void RunValues(const ModelRun& run, const RunNumbers& numbers, std::span<ExtraValue, kRunValueCount> values);

inline constexpr std::size_t kRunInputCount = 20;

// The inputs the run used, in model units, in output order: eco_region (the
// ecoregion whose defaults were used), the areas, the mean depth, the five
// calibration values, the alkalinity and the ten error terms.
extern const std::array<std::string_view, kRunInputCount> kRunInputNames;
// Where the region's calibration values and its error terms stand among them.
inline constexpr std::size_t kFirstCalibrationInput = 4;  // stream_p_ug_l ... atmos_load_kg_km2_yr
inline constexpr std::size_t kCalibrationInputCount = 5;
inline constexpr std::size_t kFirstErrorTermInput = 10;  // v1 ... s2
inline constexpr std::size_t kErrorTermInputCount = 10;

// Last of the extra values with --values, after the target, the load
// sources and the response (before not_sampled): how many indices avg_tsi
// is the average of, 3 for a lake sampled for all three, fewer where it was
// not, 0 for none (avg_tsi is then null); null where the run did not
// complete, as the indices then were not all shown.
inline constexpr std::string_view kAvgTsiCountName = "avg_tsi_count";
ExtraValue AvgTsiCountValue(const ModelRun& run);

// The inputs of a run that has ended: eco_region always, the numbers once
// the conversion read every one (null before), alkalinity_meq_l null
// without an alkalinity.
void RunInputs(std::string_view ecoRegion, const ModelRun& run, const RunNumbers& numbers,
               std::span<ExtraValue, kRunInputCount> values);

}  // namespace vorande
