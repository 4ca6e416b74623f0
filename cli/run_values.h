// The model's numbers of one run at full precision, for vorande-run
// --values: the budget, the predictions with their errors and tests, the
// chlorophyll a frequencies and the trophic state indices, each under a
// stable snake_case name that carries its unit.
//
// A number is there exactly where the run got as far as showing it: each run
// starts from a fresh state, so a value whose display text was written was
// reached, and it is formed again by the same model function from the same
// stored inputs, so it is the very double its text was made from. The budget
// is shown only on the Output page at the end of the calculation, so for it
// (and the alkalinity estimate) the witness is the retention coefficient,
// the first text the predictions write once the whole budget is formed: a
// run that stops for want of an observed chlorophyll a still has its budget.
//
// An observation the lake was not sampled for has no number: its observed
// value, residual, t statistic, observed frequencies and index are null (the
// window shows "NA"), and the average index is that of the indices there
// are. The indices of the predictions follow, for every run that completed.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "cli/run_output.h"
#include "model/model_run.h"
#include "model/result_texts.h"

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
void RunValues(const ModelRun& run, const ResultTexts& texts, std::span<ExtraValue, kRunValueCount> values);

}  // namespace vorande
