#include "batch/run_values.h"

#include <algorithm>
#include <cmath>

#include "input/input_sheet.h"
#include "model/phosphorus_prediction.h"
#include "model/trophic_state.h"

#include "model/checked_math.h"

namespace vorande {

const std::array<std::string_view, kRunValueCount> kRunValueNames = {
    "out_vol_hm3_yr",
    "lake_vol_hm3",
    "wat_load_m_yr",
    "res_time_yr",
    "phos_load_kg_yr",
    "avg_in_tp_ug_l",
    "cv_tp_ug_l",
    "ret_coef",
    "obs_tp_ug_l",
    "pred_tp_ug_l",
    "tp_std_error_ug_l",
    "resid_ln_tp",
    "t_tp",
    "obs_chla_ug_l",
    "pred_chla_ug_l",
    "chla_std_error_ug_l",
    "resid_ln_chla",
    "t_chla",
    "obs_secchi_m",
    "pred_secchi_m",
    "secchi_std_error_m",
    "resid_ln_secchi",
    "t_secchi",
    "obs_exceed_10",
    "obs_exceed_20",
    "obs_exceed_30",
    "obs_exceed_60",
    "case_a_exceed_10",
    "case_a_exceed_20",
    "case_a_exceed_30",
    "case_a_exceed_60",
    "case_b_exceed_10",
    "case_b_exceed_20",
    "case_b_exceed_30",
    "case_b_exceed_60",
    "case_c_exceed_10",
    "case_c_exceed_20",
    "case_c_exceed_30",
    "case_c_exceed_60",
    "avg_tsi",
    "tp_tsi",
    "chla_tsi",
    "secchi_tsi",
    "pred_tp_tsi",
    "pred_chla_tsi",
    "pred_secchi_tsi",
    "pred_avg_tsi",
};

namespace {

constexpr std::size_t kBudget = 0;
constexpr std::size_t kPredictions = 8;
constexpr std::size_t kFrequencies = 23;
constexpr std::size_t kIndices = 39;
constexpr std::size_t kPredictedIndices = 43;

}  // namespace

void RunValues(const ModelRun& m, const RunNumbers& numbers, std::span<ExtraValue, kRunValueCount> values)
{
    // A number the run did not show is NaN, which is written as null.
    for (ExtraValue& value : values) value = ExtraValue{};
    // The budget is shown only at the end, on the Output page; the retention
    // coefficient, the first text the predictions show, witnesses that the
    // whole budget (and the alkalinity estimate before it) was formed.
    if (!std::isnan(numbers.retCoef)) {
        const double budget[] = {m.OutVol, m.LakeVol, m.WatLoad, m.ResTime, m.PhosLoad, m.AvgInTP};
        for (std::size_t k = 0; k < std::size(budget); ++k) values[kBudget + k] = ExtraValue::Number(budget[k]);
        if (m.CVtp != 0) values[kBudget + 6] = ExtraValue::Number(m.CVtp);
        values[kBudget + 7] = ExtraValue::Number(numbers.retCoef);
    }
    std::size_t k = kPredictions;
    for (const auto& row : numbers.predictions)
        for (const double value : row) values[k++] = ExtraValue::Number(value);
    // The frequencies as fractions of the time; the grid shows per cent.
    k = kFrequencies;
    for (const auto& column : numbers.exceedPercent)
        for (const double percent : column)
            values[k++] = ExtraValue::Number(static_cast<double>(Extended(percent) / 100.0L));
    k = kIndices;
    for (const double index : numbers.trophicState) values[k++] = ExtraValue::Number(index);
    // The predictions' indices, of a run that completed: its predictions
    // are all positive then, so no index fails.
    if (m.Calculated) {
        const TrophicState predicted = PredictedTrophicState(m);
        k = kPredictedIndices;
        for (const std::optional<double>* index :
             {&predicted.phosphorus, &predicted.chlorophyll, &predicted.secchi, &predicted.average}) {
            if (*index) values[k] = ExtraValue::Number(**index);
            ++k;
        }
    }
}

ExtraValue AvgTsiCountValue(const ModelRun& run)
{
    if (!run.Calculated) return ExtraValue{};
    return ExtraValue::Number(AveragedIndexCount(run.NotSampled));
}

const std::array<std::string_view, kRunInputCount> kRunInputNames = {
    "eco_region",
    "wat_area_km2",
    "surf_area_km2",
    "mean_depth_m",
    "stream_p_ug_l",
    "precip_m_yr",
    "evap_m_yr",
    "runoff_m_yr",
    "atmos_load_kg_km2_yr",
    "alkalinity_meq_l",
    "v1",
    "v2",
    "v3",
    "v4",
    "v5",
    "v6",
    "v7",
    "v8",
    "s1",
    "s2",
};

void RunInputs(std::string_view ecoRegion, const ModelRun& m, const RunNumbers& numbers,
               std::span<ExtraValue, kRunInputCount> values)
{
    for (ExtraValue& value : values) value = ExtraValue{};
    // The defaults of a text that is none of the listed ecoregions are the last.
    const auto listed = std::find(kEcoRegionChoices.begin(), kEcoRegionChoices.end(), ecoRegion);
    values[0] = ExtraValue::Text(listed != kEcoRegionChoices.end() ? *listed : kEcoRegionChoices.back());
    if (!numbers.inputsRead) return;
    const double inputs[] = {m.WatArea, m.SurfArea, m.MeanDepth, m.StreamP, m.Precip, m.Evap, m.Runoff, m.AtmosLoad};
    std::size_t k = 1;
    for (const double input : inputs) values[k++] = ExtraValue::Number(input);
    if (m.Alkalinity.read) values[k] = ExtraValue::Number(AlkalinityInMeqPerLitre(m.Alkalinity));
    ++k;
    for (const double term : {m.V1, m.V2, m.V3, m.V4, m.V5, m.V6, m.V7, m.V8, m.S1, m.S2})
        values[k++] = ExtraValue::Number(term);
}

}  // namespace vorande
