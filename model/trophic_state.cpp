#include "model/trophic_state.h"

#include <utility>

#include "model/real48.h"

namespace vorande {
namespace {

// The average of the indices there are, summed in their order; with all
// three this is AverageTSI's ((P + C) + S) ÷ 3.
std::optional<double> AverageOfAvailable(const TrophicState& state)
{
    Extended sum = 0;
    int count = 0;
    for (const std::optional<double>& index : {state.phosphorus, state.chlorophyll, state.secchi}) {
        if (!index) continue;
        sum = count == 0 ? Extended(*index) : sum + *index;
        ++count;
    }
    if (count == 0) return std::nullopt;
    return StoreReal48(sum / Extended(count));
}

}  // namespace

// Each index from its own observation, ln the natural logarithm.
// Carlson, R.E. (1977) A trophic state index for lakes. Limnol. Oceanogr. 22:361-369.
double PhosphorusTSI(double tp) { return StoreReal48(14.42L * Ln(tp) + 4.15L); }
double ChlorophyllTSI(double chlrA) { return StoreReal48(9.81L * Ln(chlrA) + 30.6L); }
double SecchiTSI(double secchiDepth) { return StoreReal48(60.0L - 14.41L * Ln(secchiDepth)); }

double CalcPTSI(const ModelRun& run) { return PhosphorusTSI(run.ObsTP); }
double CalcCTSI(const ModelRun& run) { return ChlorophyllTSI(run.ObsChlrA); }
double CalcSTSI(const ModelRun& run) { return SecchiTSI(run.ObsSecchi); }

double AverageTSI(double phosphorus, double chlorophyll, double secchi)
{
    return StoreReal48((Extended(phosphorus) + chlorophyll + secchi) / 3.0L);
}

double CalcAvgTSI(const ModelRun& run) { return AverageTSI(CalcPTSI(run), CalcCTSI(run), CalcSTSI(run)); }

TrophicState ObservedTrophicState(const ModelRun& run)
{
    TrophicState state;
    if (!run.NotSampled.ObsTP) state.phosphorus = CalcPTSI(run);
    if (!run.NotSampled.ObsChlrA) state.chlorophyll = CalcCTSI(run);
    if (!run.NotSampled.ObsSecchi) state.secchi = CalcSTSI(run);
    // The average of the indices there are; AverageIndexNote says over how
    // many, since an average of fewer is a weaker statement.
    state.average = AverageOfAvailable(state);
    return state;
}

TrophicState PredictedTrophicState(const ModelRun& run)
{
    TrophicState state;
    state.phosphorus = PhosphorusTSI(run.PredTP);
    state.chlorophyll = ChlorophyllTSI(run.PredChlrA);
    state.secchi = SecchiTSI(run.PredSecchi);
    state.average = AverageOfAvailable(state);
    return state;
}

int AveragedIndexCount(const NotSampledMarks& marks)
{
    return int{!marks.ObsTP} + int{!marks.ObsChlrA} + int{!marks.ObsSecchi};
}

std::string AverageIndexNote(const NotSampledMarks& marks)
{
    const int count = AveragedIndexCount(marks);
    if (count == 0 || count == 3) return "";
    std::string names;
    const std::pair<bool, const char*> indices[] = {
        {!marks.ObsTP, "total phosphorus"}, {!marks.ObsChlrA, "chlorophyll a"}, {!marks.ObsSecchi, "Secchi depth"}};
    for (const auto& [there, name] : indices) {
        if (!there) continue;
        if (!names.empty()) names += " and ";
        names += name;
    }
    if (count == 1) return "The index of " + names + " alone, not an average of 3";
    return "Average of 2 indices, not 3: " + names;
}

void OutputTSI(ModelContext& context)
{
    // Each index is formed once; the average is of the unrounded indices and
    // comes before any box is written.
    const TrophicState state = ObservedTrophicState(context.run);
    if (context.numbers != nullptr) {
        const auto kept = [](const std::optional<double>& index) { return index.value_or(RunNumbers::kNotShown); };
        context.numbers->trophicState = {kept(state.average), kept(state.phosphorus), kept(state.chlorophyll),
                                         kept(state.secchi)};
    }
    ResultTexts& t = context.texts;
    const auto show = [&context](std::string& box, const std::optional<double>& index) {
        if (index) {
            context.Show(box, *index, "0");
        } else {
            box = kNotAvailable;
        }
    };
    show(t.PhosTSIeditBox, state.phosphorus);
    show(t.ChlrATSIeditBox, state.chlorophyll);
    show(t.SecchiTSIeditBox, state.secchi);
    show(t.AvgTSIeditBox, state.average);
    t.AvgTSInoteLabel = AverageIndexNote(context.run.NotSampled);
}

}  // namespace vorande
