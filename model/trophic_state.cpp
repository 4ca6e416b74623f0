#include "model/trophic_state.h"

#include "model/real48.h"

namespace vorande {

double CalcPTSI(const ModelRun& run) { return StoreReal48(14.42L * Ln(run.ObsTP) + 4.15L); }
double CalcCTSI(const ModelRun& run) { return StoreReal48(9.81L * Ln(run.ObsChlrA) + 30.6L); }
double CalcSTSI(const ModelRun& run) { return StoreReal48(60.0L - 14.41L * Ln(run.ObsSecchi)); }

double AverageTSI(double phosphorus, double chlorophyll, double secchi)
{
    return StoreReal48((Extended(phosphorus) + chlorophyll + secchi) / 3.0L);
}

double CalcAvgTSI(const ModelRun& run) { return AverageTSI(CalcPTSI(run), CalcCTSI(run), CalcSTSI(run)); }

void OutputTSI(ModelContext& context)
{
    const ModelRun& m = context.run;
    // Each index is formed once; the average is of the unrounded indices,
    // always of all three, and comes before any box is written.
    const double phosphorus = CalcPTSI(m);
    const double chlorophyll = CalcCTSI(m);
    const double secchi = CalcSTSI(m);
    const double average = AverageTSI(phosphorus, chlorophyll, secchi);
    if (context.numbers != nullptr) context.numbers->trophicState = {average, phosphorus, chlorophyll, secchi};
    ResultTexts& t = context.texts;
    context.Show(t.PhosTSIeditBox, phosphorus, "0");
    context.Show(t.ChlrATSIeditBox, chlorophyll, "0");
    context.Show(t.SecchiTSIeditBox, secchi, "0");
    context.Show(t.AvgTSIeditBox, average, "0");
}

}  // namespace vorande
