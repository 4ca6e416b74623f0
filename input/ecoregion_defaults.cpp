#include "input/ecoregion_defaults.h"

#include <array>

namespace vorande {
namespace {

struct RegionalDefaults {
    const char* ecoRegion;  // nullptr for the column of every other text
    const char* streamP;
    const char* precip;
    const char* evap;
    const char* runoff;
    const char* atmosLoad;
    EcoRegRange indexRanges;
};

constexpr std::array<RegionalDefaults, 4> kRegional = {{
    {"NLF", "52", "0.74", "0.61", "0.23", "15", {45, 51, 42, 52, 20, 53, 38, 47}},
    {"CHF", "148", "0.75", "0.71", "0.13", "30", {46, 59, 49, 61, 47, 61, 43, 54}},
    {"WCP", "570", "0.80", "0.74", "0.13", "30", {63, 73, 64, 76, 64, 74, 60, 70}},
    {nullptr, "1500", "0.64", "0.76", "0.05", "30", {66, 77, 74, 84, 64, 70, 60, 77}},
}};

const RegionalDefaults& Column(const std::string& ecoRegion)
{
    for (const RegionalDefaults& entry : kRegional)
        if (entry.ecoRegion != nullptr && ecoRegion == entry.ecoRegion) return entry;
    return kRegional.back();
}

}  // namespace

void ApplyEcoRegionDefaults(InputSheet& sheet)
{
    sheet.V1Text = "0.01";
    sheet.V2Text = "0.202";
    sheet.V3Text = "0.04";
    sheet.V4Text = "0.126";
    sheet.V5Text = "0.038";
    sheet.V6Text = "0.027";
    sheet.V7Text = "0.071";
    sheet.V8Text = "0.019";
    sheet.S1Text = "0.48";
    sheet.S2Text = "0.20";

    const RegionalDefaults& column = Column(sheet.EcoRegion);
    sheet.StreamPText = column.streamP;
    sheet.PrecipText = column.precip;
    sheet.EvapText = column.evap;
    sheet.RunoffText = column.runoff;
    sheet.AtmosLoadText = column.atmosLoad;
}

const EcoRegRange& EcoRegRanges(const std::string& ecoRegion) { return Column(ecoRegion).indexRanges; }

const EcoRegRange& PrintedEcoRegRanges(const std::string& ecoRegion)
{
    static const EcoRegRange printedNlf = [] {
        EcoRegRange ranges = kRegional.front().indexRanges;
        ranges[kChlrARangeLow] = kPrintedNlfChlrALow;
        return ranges;
    }();
    if (ecoRegion == kRegional.front().ecoRegion) return printedNlf;
    return EcoRegRanges(ecoRegion);
}

}  // namespace vorande
