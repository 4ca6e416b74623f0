#include "run/load_source_runs.h"

#include <cmath>

#include "input/conversion.h"
#include "io/expected.h"
#include "model/budget.h"
#include "model/checked_math.h"
#include "model/number_text.h"
#include "model/phosphorus_prediction.h"
#include "model/result_texts.h"
#include "model/trophic_state.h"
#include "run/run_model.h"

namespace vorande {

namespace {

// The lake's watershed, runoff, surface and atmospheric load as the
// conversion reads them into run; the sheet's Stream P text is set aside
// for the reading, and put back. Or why the lake cannot be read.
Expected<SourceLake> ReadLake(InputSheet& sheet, Observations observations, ModelRun& run)
{
    std::string streamPText = "0";
    sheet.StreamPText.swap(streamPText);
    Expected<SourceLake> lake =
        Expected<SourceLake>::Failure("The lake's inputs are not all numbers: the sources have no watershed to drain.");
    try {
        if (ConvertInputSheet(sheet, run, observations))
            lake = SourceLake{run.WatArea, run.Runoff, run.SurfArea, run.AtmosLoad};
    } catch (const std::runtime_error& fault) {
        lake = Expected<SourceLake>::Failure(fault.what());
    }
    sheet.StreamPText.swap(streamPText);
    return lake;
}

// How far the run that formed a record went: through every step, so far
// as it got; through the budget alone, with no step after it; or through
// the predictions (it showed the retention coefficient), which the record
// then holds.
enum class RecordSteps { AsTheRunEnded, BudgetAlone, PredictionsMade };

// The predictions from the budget of the prediction's record, as the run that
// formed it ended: none where the budget is not complete. A record whose
// budget was formed without the steps after it gets them as those steps
// would have given them.
void PredictFromRecord(const RunOutcome& outcome, SourcePrediction& prediction,
                       RecordSteps steps = RecordSteps::AsTheRunEnded)
{
    ModelRun& m = prediction.run;
    // A lake without observations ends its run in the chlorophyll a
    // frequencies, after the budget and the predictions: the record holds
    // them once its budget is complete (a fresh record has every field 0).
    if (outcome.end == RunEnd::InputError || !(m.OutVol > 0 && m.ResTime > 0 && m.AvgInTP > 0)) {
        prediction.message = outcome.message.empty() ? "The lake's water budget is not complete." : outcome.message;
        return;
    }
    try {
        if (steps == RecordSteps::PredictionsMade) {
            // CalcVarConc formed them with the same calls as below.
            prediction.predTP = m.PredTP;
            prediction.predChlrA = m.PredChlrA;
            prediction.predSecchi = m.PredSecchi;
        } else {
            const PhosphorusPrediction tp = PredictTP(m, m.AvgInTP, m.ResTime);
            const ChlrAPrediction chlrA = PredictChlrA(m, tp.PredTP, tp.VarTP);
            prediction.predTP = tp.PredTP;
            prediction.predChlrA = chlrA.PredChlrA;
            prediction.predSecchi = PredictSecchi(m, chlrA.PredChlrA, chlrA.VarChlrA).PredSecchi;
            if (steps == RecordSteps::BudgetAlone) {
                m.PredTP = tp.PredTP;
                m.PredChlrA = chlrA.PredChlrA;
                m.VarChlrA = chlrA.VarChlrA;
                m.PredSecchi = prediction.predSecchi;
            }
        }
        ModelRun predictedAsObserved = m;
        predictedAsObserved.ObsTP = prediction.predTP;
        prediction.tsi = CalcPTSI(predictedAsObserved);
    } catch (const ArithmeticFault& fault) {
        prediction.message = fault.what();
        return;
    }
    prediction.calculated = true;
}

SourcePrediction RunAt(const InputSheet& sheet, double streamP, Observations observations, SourceStreamP precision)
{
    SourcePrediction prediction;
    prediction.streamPText = StreamPSheetText(streamP);
    InputSheet atStreamP = sheet;
    atStreamP.StreamPText = prediction.streamPText;
    ResultTexts texts;
    const Separators separators;
    ModelContext context{prediction.run, texts, separators};
    // The trophic state step of the observations has nothing to say about a
    // prediction.
    const std::optional<double> exact =
        precision == SourceStreamP::Exact ? std::optional<double>(streamP) : std::nullopt;
    const RunOutcome outcome = RunModel(
        atStreamP, context, [](ModelContext&) {}, observations, exact);
    PredictFromRecord(outcome, prediction);
    return prediction;
}

}  // namespace

std::string StreamPSheetText(double streamP)
{
    int decimals = 3;
    for (double bound = 10; streamP > 0 && streamP < bound && decimals < 9; bound /= 10) ++decimals;
    return FormatNumber(streamP, "0." + std::string(static_cast<std::size_t>(decimals), '0'));
}

LoadSourcesRun FormLoadSources(InputSheet& sheet, const std::vector<LoadSource>& sources, Observations observations,
                               ModelRun& record)
{
    LoadSourcesRun result;
    const Expected<SourceLake> lake = ReadLake(sheet, observations, record);
    if (lake)
        result.sources = ComputeSources(sources, *lake);
    else
        result.message = lake.Error();
    return result;
}

bool FormsStreamP(const LoadSourcesRun& sources)
{
    return sources.message.empty() && sources.sources.Computed() && sources.sources.streamP.has_value();
}

SourcePrediction PredictionOfRun(const ModelRun& run, const RunNumbers& numbers, const RunOutcome& outcome,
                                 const std::string& streamPText)
{
    SourcePrediction prediction;
    prediction.streamPText = streamPText;
    prediction.run = run;
    PredictFromRecord(outcome, prediction,
                      std::isnan(numbers.retCoef) ? RecordSteps::AsTheRunEnded : RecordSteps::PredictionsMade);
    return prediction;
}

SourcePrediction PredictAtExactStreamP(const InputSheet& sheet, const ModelRun& likely, bool inputsRead, double streamP,
                                       Observations observations)
{
    if (inputsRead && streamP < kLargestReadStreamP) {
        // The run at this Stream P would read the same inputs; only its
        // budget's load changes, and the predictions follow from the budget.
        SourcePrediction prediction;
        prediction.run = likely;
        ModelRun& m = prediction.run;
        m.StreamP = streamP;
        try {
            CalcWaterBudget(m);
        } catch (const ArithmeticFault&) {
            m.BudgetComplete = false;
        }
        if (m.BudgetComplete && m.OutVol > 0 && m.ResTime > 0 && m.AvgInTP > 0) {
            PredictFromRecord(RunOutcome{}, prediction, RecordSteps::BudgetAlone);
            return prediction;
        }
    }
    // A budget that fails or is not complete ends its run where the run
    // says, with the run's own message.
    SourcePrediction prediction = RunAt(sheet, streamP, observations, SourceStreamP::Exact);
    prediction.streamPText.clear();
    return prediction;
}

LoadSourcesRun RunLoadSources(const InputSheet& sheet, const std::vector<LoadSource>& sources,
                              Observations observations, SourceStreamP precision)
{
    InputSheet lakeOnly = sheet;
    ModelRun read;
    LoadSourcesRun result = FormLoadSources(lakeOnly, sources, observations, read);
    if (!FormsStreamP(result)) return result;
    const LoadRange& streamP = *result.sources.streamP;
    result.low = RunAt(sheet, streamP.low, observations, precision);
    result.likely = RunAt(sheet, streamP.likely, observations, precision);
    result.high = RunAt(sheet, streamP.high, observations, precision);
    return result;
}

}  // namespace vorande
