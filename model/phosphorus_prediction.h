// In-lake phosphorus: the morphoedaphic estimate from alkalinity and depth,
// and the retention model's predictions of total phosphorus, chlorophyll a
// and Secchi depth with their error variances and tests.
#pragma once

#include "model/model_context.h"

namespace vorande {

// CVtp = 10^(1.44 + 0.33 × log10(Alk / Z)), alkalinity in meq/L, depth in m,
// with the base-10 logarithm taken as ln ÷ 2.303. An alkalinity text that is
// not a number leaves CVtp 0 ("NA") and does not stop the run.
void CalcCVconc(ModelContext& context);

// Writes PhosRetEditBox and rows 1 to 3, columns 1 to 5 of CompStringGrid,
// and stores PredChlrA and VarChlrA.
void CalcVarConc(ModelContext& context);

}  // namespace vorande
