#include "ui/results_panel.h"

#include <vector>

namespace vorande {
namespace {

struct Conversion {
    const char* unit;  // nullptr: the model unit and every other text
    Extended factor;
    bool divide;
    const char* picture;
};

const std::vector<Conversion>& ConversionsOf(UnitSelector selector)
{
    // The outflow factors rest on 0.03171 m3/s per hm3/yr and 3.78 litres to the gallon.
    static const std::vector<Conversion> avgInTP = {{"mg/L", 1000.0L, true, "0.000"}, {nullptr, 1, false, "0"}};
    static const std::vector<Conversion> phosLoad = {{"lbs/yr", 2.2046L, false, "0"}, {nullptr, 1, false, "0"}};
    static const std::vector<Conversion> cvtp = {{"mg/L", 1000.0L, true, "0.000"}, {nullptr, 1, false, "0.0"}};
    static const std::vector<Conversion> outVol = {{"ft3/sec", 1.119821L, false, "#,##0.00"},
                                                   {"m3/sec", 0.03171L, false, "#,##0.00"},
                                                   {"L/day", 2739744.0L, false, "#,##0.00"},
                                                   {"L/hr", 114156.0L, false, "#,##0.00"},
                                                   {"gal/day", 724800.0L, false, "#,##0.00"},
                                                   {"gal/hr", 30200.0L, false, "#,##0.00"},
                                                   {nullptr, 1, false, "#,##0.00"}};
    static const std::vector<Conversion> resTime = {
        {"hours", 8760.0L, false, "0"}, {"days", 365.0L, false, "0"}, {nullptr, 1, false, "0.0"}};
    static const std::vector<Conversion> watLoad = {{"ft/yr", 3.28084L, false, "#,##0.00"},
                                                    {"in/day", 0.107863L, false, "#,##0.00"},
                                                    {nullptr, 1, false, "#,##0.00"}};
    switch (selector) {
        case UnitSelector::AvgInTPunits:
            return avgInTP;
        case UnitSelector::PhosLoadUnits:
            return phosLoad;
        case UnitSelector::CVtpUnits:
            return cvtp;
        case UnitSelector::OutVolUnits:
            return outVol;
        case UnitSelector::ResTimeUnits:
            return resTime;
        case UnitSelector::WatLoadUnits:
            return watLoad;
    }
    return avgInTP;
}

double SourceField(UnitSelector selector, const ModelRun& run)
{
    switch (selector) {
        case UnitSelector::AvgInTPunits:
            return run.AvgInTP;
        case UnitSelector::PhosLoadUnits:
            return run.PhosLoad;
        case UnitSelector::CVtpUnits:
            return run.CVtp;
        case UnitSelector::OutVolUnits:
            return run.OutVol;
        case UnitSelector::ResTimeUnits:
            return run.ResTime;
        case UnitSelector::WatLoadUnits:
            return run.WatLoad;
    }
    return 0;
}

}  // namespace

const std::vector<std::string>& UnitChoices(UnitSelector selector)
{
    static const std::vector<std::string> avgInTP = {"ug/L", "mg/L"};
    static const std::vector<std::string> phosLoad = {"kg/yr", "lbs/yr"};
    static const std::vector<std::string> outVol = {"hm3/yr", "ft3/sec", "m3/sec", "L/day",
                                                    "L/hr",   "gal/day", "gal/hr"};
    static const std::vector<std::string> resTime = {"years", "days", "hours"};
    static const std::vector<std::string> watLoad = {"m/yr", "ft/yr", "in/day"};
    switch (selector) {
        case UnitSelector::AvgInTPunits:
        case UnitSelector::CVtpUnits:
            return avgInTP;
        case UnitSelector::PhosLoadUnits:
            return phosLoad;
        case UnitSelector::OutVolUnits:
            return outVol;
        case UnitSelector::ResTimeUnits:
            return resTime;
        case UnitSelector::WatLoadUnits:
            return watLoad;
    }
    return avgInTP;
}

std::string& SelectorText(ResultTexts& t, UnitSelector selector)
{
    switch (selector) {
        case UnitSelector::AvgInTPunits:
            return t.AvgInTPunits;
        case UnitSelector::PhosLoadUnits:
            return t.PhosLoadUnits;
        case UnitSelector::CVtpUnits:
            return t.CVtpUnits;
        case UnitSelector::OutVolUnits:
            return t.OutVolUnits;
        case UnitSelector::ResTimeUnits:
            return t.ResTimeUnits;
        case UnitSelector::WatLoadUnits:
            return t.WatLoadUnits;
    }
    return t.AvgInTPunits;
}

std::string& ValueBoxText(ResultTexts& t, UnitSelector selector)
{
    switch (selector) {
        case UnitSelector::AvgInTPunits:
            return t.AvgInTPEditBox;
        case UnitSelector::PhosLoadUnits:
            return t.PhosLoadEditBox;
        case UnitSelector::CVtpUnits:
            return t.CVtpEditBox;
        case UnitSelector::OutVolUnits:
            return t.OutVolEditBox;
        case UnitSelector::ResTimeUnits:
            return t.ResTimeEditBox;
        case UnitSelector::WatLoadUnits:
            return t.WatLoadEditBox;
    }
    return t.AvgInTPEditBox;
}

std::string ConvertedValueText(UnitSelector selector, const std::string& selectorText, const ModelRun& run,
                               const Separators& separators)
{
    const std::vector<Conversion>& conversions = ConversionsOf(selector);
    const Conversion* chosen = &conversions.back();
    for (const Conversion& entry : conversions)
        if (entry.unit != nullptr && selectorText == entry.unit) {
            chosen = &entry;
            break;
        }
    const Extended source = SourceField(selector, run);
    const Extended value = chosen->divide ? source / chosen->factor : chosen->factor * source;
    return FormatNumber(value, chosen->picture, separators);
}

void UnitsChange(UnitSelector selector, const ModelRun& run, ResultTexts& texts, const Separators& separators)
{
    if (!run.Calculated) return;
    if (selector == UnitSelector::CVtpUnits && texts.CVtpEditBox == "NA") return;
    ValueBoxText(texts, selector) = ConvertedValueText(selector, SelectorText(texts, selector), run, separators);
}

void OutputResults(ModelContext& context)
{
    const ModelRun& m = context.run;
    ResultTexts& t = context.texts;
    t.OutVolEditBox = context.Format(m.OutVol, "#,##0.00");
    t.OutVolUnits = "hm3/yr";
    t.WatLoadEditBox = context.Format(m.WatLoad, "#,##0.00");
    t.WatLoadUnits = "m/yr";
    t.ResTimeEditBox = context.Format(m.ResTime, "0.0");
    t.ResTimeUnits = "years";
    t.PhosLoadEditBox = context.Format(m.PhosLoad, "0");
    t.PhosLoadUnits = "kg/yr";
    t.AvgInTPEditBox = context.Format(m.AvgInTP, "0");
    t.AvgInTPunits = "ug/L";
    t.CVtpEditBox = m.CVtp == 0 ? "NA" : context.Format(m.CVtp, "0.0");
    t.CVtpUnits = "ug/L";
}

}  // namespace vorande
