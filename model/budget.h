#pragma once

#include "model/model_context.h"

namespace vorande {

// The lake's water and phosphorus budget (OutVol, LakeVol, WatLoad, ResTime,
// PhosLoad, AvgInTP), then the three prediction steps in their order.
void Calculate(ModelContext& context);

}  // namespace vorande
