#include "model/trophic_state.h"

#include "model/real48.h"

namespace vorande {

double CalcPTSI(const ModelRun& run) { return StoreReal48(14.42L * Ln(run.ObsTP) + 4.15L); }
double CalcCTSI(const ModelRun& run) { return StoreReal48(9.81L * Ln(run.ObsChlrA) + 30.6L); }
double CalcSTSI(const ModelRun& run) { return StoreReal48(60.0L - 14.41L * Ln(run.ObsSecchi)); }

double CalcAvgTSI(const ModelRun& run)
{
    return StoreReal48((Extended(CalcPTSI(run)) + CalcCTSI(run) + CalcSTSI(run)) / 3.0L);
}

void OutputTSI(ModelContext& context)
{
    const ModelRun& m = context.run;
    const double average = CalcAvgTSI(m);
    ResultTexts& t = context.texts;
    t.PhosTSIeditBox = context.Format(CalcPTSI(m), "0");
    t.ChlrATSIeditBox = context.Format(CalcCTSI(m), "0");
    t.SecchiTSIeditBox = context.Format(CalcSTSI(m), "0");
    t.AvgTSIeditBox = context.Format(average, "0");
}

}  // namespace vorande
