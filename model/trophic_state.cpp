#include "model/trophic_state.h"

#include "model/real48.h"

namespace vorande {

double CalcPTSI(const ModelRun& run) { return StoreReal48(14.42L * Ln(run.ObsTP) + 4.15L); }
double CalcCTSI(const ModelRun& run) { return StoreReal48(9.81L * Ln(run.ObsChlrA) + 30.6L); }
double CalcSTSI(const ModelRun& run) { return StoreReal48(60.0L - 14.41L * Ln(run.ObsSecchi)); }

void OutputTSI(ModelContext& context)
{
    const ModelRun& m = context.run;
    // The average of the unrounded indices, always of all three.
    const double average = StoreReal48((Extended(CalcPTSI(m)) + CalcCTSI(m) + CalcSTSI(m)) / 3.0L);
    ResultTexts& t = context.texts;
    t.PhosTSIeditBox = context.Format(CalcPTSI(m), "0");
    t.ChlrATSIeditBox = context.Format(CalcCTSI(m), "0");
    t.SecchiTSIeditBox = context.Format(CalcSTSI(m), "0");
    t.AvgTSIeditBox = context.Format(average, "0");
}

}  // namespace vorande
