#include "cli/run_values.h"

#include "model/checked_math.h"
#include "model/chlorophyll_frequency.h"
#include "model/phosphorus_prediction.h"
#include "model/real48.h"
#include "model/trophic_state.h"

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

bool Shown(const std::string& text) { return !text.empty(); }

// One row of the prediction grid: observed, predicted, standard error,
// residual, t statistic, each where its cell was written; the observed
// value and its tests none where the lake was not sampled for it.
void PredictionRow(const CompGrid& grid, int row, bool notSampled, double observed, double predicted, double variance,
                   const ObservedTest& test, std::span<ExtraValue> values)
{
    if (Shown(grid.Cell(1, row)) && !notSampled) values[0] = ExtraValue::Number(observed);
    if (Shown(grid.Cell(2, row))) values[1] = ExtraValue::Number(predicted);
    if (Shown(grid.Cell(3, row)))
        values[2] = ExtraValue::Number(static_cast<double>(PredictionStdError(predicted, variance)));
    if (Shown(grid.Cell(4, row)) && !notSampled) values[3] = ExtraValue::Number(test.residual);
    if (Shown(grid.Cell(5, row)) && !notSampled) values[4] = ExtraValue::Number(test.tTest);
}

void Indices(const TrophicState& state, std::span<ExtraValue> values, std::array<std::size_t, 4> order)
{
    const std::optional<double>* indices[] = {&state.average, &state.phosphorus, &state.chlorophyll, &state.secchi};
    for (std::size_t k = 0; k < 4; ++k)
        if (*indices[k]) values[order[k]] = ExtraValue::Number(**indices[k]);
}

}  // namespace

void RunValues(const ModelRun& m, const ResultTexts& texts, std::span<ExtraValue, kRunValueCount> values)
{
    for (ExtraValue& value : values) value = ExtraValue{};
    // Every value below was formed once without a fault in this very run, so
    // forming it again cannot fault; the guard only keeps a surprise from
    // ending the command.
    try {
        if (Shown(texts.PhosRetEditBox)) {
            const double budget[] = {m.OutVol, m.LakeVol, m.WatLoad, m.ResTime, m.PhosLoad, m.AvgInTP};
            for (std::size_t k = 0; k < std::size(budget); ++k) values[kBudget + k] = ExtraValue::Number(budget[k]);
            if (m.CVtp != 0) values[kBudget + 6] = ExtraValue::Number(m.CVtp);

            // The predictions as CalcVarConc forms them, all before its first text.
            const PhosphorusPrediction tp = PredictTP(m, m.AvgInTP, m.ResTime);
            values[kBudget + 7] = ExtraValue::Number(tp.RetCoef);
            const ChlrAPrediction chlrA = PredictChlrA(m, tp.PredTP, tp.VarTP);
            const SecchiPrediction secchi = PredictSecchi(m, chlrA.PredChlrA, chlrA.VarChlrA);
            const CompGrid& grid = texts.CompStringGrid;
            std::span<ExtraValue> rows = values.subspan(kPredictions, 15);
            const NotSampledMarks& missing = m.NotSampled;
            PredictionRow(grid, 1, missing.ObsTP, m.ObsTP, tp.PredTP, tp.VarTP,
                          TestObservation(m.ObsTP, tp.PredTP, m.V6, tp.VarTP), rows.subspan(0, 5));
            PredictionRow(grid, 2, missing.ObsChlrA, m.ObsChlrA, chlrA.PredChlrA, chlrA.VarChlrA,
                          TestObservation(m.ObsChlrA, chlrA.PredChlrA, m.V7, chlrA.VarChlrA), rows.subspan(5, 5));
            PredictionRow(grid, 3, missing.ObsSecchi, m.ObsSecchi, secchi.PredSecchi, secchi.VarSecchi,
                          TestObservation(m.ObsSecchi, secchi.PredSecchi, m.V8, secchi.VarSecchi), rows.subspan(10, 5));
        }

        // The frequencies as CalcChlrAMain forms them: the observed mean with
        // S1, the prediction (a 48-bit argument) with S1, the Case B spread
        // and the Case C spread, each a percentage given here as a fraction.
        const ChlrGrid& grid = texts.ChlrStringGrid;
        if (Shown(grid.Cell(1, 1))) {
            constexpr double kThresholds[] = {10, 20, 30, 60};
            const double predicted = StoreReal48(m.PredChlrA);
            for (int column = 1; column <= 4; ++column)
                for (int row = 1; row <= 4; ++row) {
                    if (!Shown(grid.Cell(column, row))) continue;
                    if (column == 1 && m.NotSampled.ObsChlrA) continue;
                    double mean = predicted;
                    double spread = m.S1;
                    if (column == 1) mean = m.ObsChlrA;
                    if (column == 3) spread = CaseBSpread(m);
                    if (column == 4) spread = CaseCSpread(CaseBSpread(m), m.VarChlrA);
                    const double percent = CalcChlrABrain(m, kThresholds[row - 1], mean, spread);
                    values[kFrequencies + 4 * (column - 1) + (row - 1)] =
                        ExtraValue::Number(static_cast<double>(Extended(percent) / 100.0L));
                }
        }

        // The indices as OutputTSI forms them, of the observations there are.
        if (Shown(texts.PhosTSIeditBox))
            Indices(ObservedTrophicState(m), values, {kIndices + 0, kIndices + 1, kIndices + 2, kIndices + 3});
        // The predictions' indices, of a run that completed.
        if (m.Calculated)
            Indices(PredictedTrophicState(m), values,
                    {kPredictedIndices + 3, kPredictedIndices + 0, kPredictedIndices + 1, kPredictedIndices + 2});
    } catch (const ArithmeticFault&) {
    }
}

}  // namespace vorande
