// The lake the benchmarks time: one of the northern lakes and forests with
// every observation and an alkalinity, in the units a user would type.
#pragma once

#include "input/input_sheet.h"

namespace vorande {

inline InputSheet TypicalLake()
{
    InputSheet sheet;
    sheet.LakeName = "Typical lake";
    sheet.WatAreaText = "1250";
    sheet.WatAreaUnit = "HA";
    sheet.SurfAreaText = "210";
    sheet.SurfAreaUnit = "HA";
    sheet.MeanDepthText = "4.6";
    sheet.ObsTPText = "0.028";
    sheet.ObsTPUnit = "mg/L";
    sheet.ObsChlrAText = "9.5";
    sheet.ObsSecchiText = "7.2";
    sheet.ObsSecchiUnit = "ft";
    sheet.AlkalinityText = "45";
    return sheet;
}

}  // namespace vorande
