#include "run/results_panel.h"

#include <vector>

namespace vorande {
namespace {

struct Conversion {
    const char* unit;  // nullptr: the model unit and every other text
    Extended factor;
    bool divide;
    const char* picture;
};

// Everything about one selector: its entries, how each converts its source
// field, and where its text and its value box live.
struct SelectorEntry {
    std::vector<std::string> choices;
    std::vector<Conversion> conversions;
    std::string ResultTexts::*selectorText;
    std::string ResultTexts::*valueBox;
    double ModelRun::*source;
};

const SelectorEntry& EntryOf(UnitSelector selector)
{
    // The outflow factors rest on 0.03171 m3/s per hm3/yr and 3.78 litres to the gallon.
    static const SelectorEntry entries[] = {
        {{"ug/L", "mg/L"},
         {{"mg/L", 1000.0L, true, "0.000"}, {nullptr, 1, false, "0"}},
         &ResultTexts::AvgInTPunits,
         &ResultTexts::AvgInTPEditBox,
         &ModelRun::AvgInTP},
        {{"kg/yr", "lbs/yr"},
         {{"lbs/yr", 2.2046L, false, "0"}, {nullptr, 1, false, "0"}},
         &ResultTexts::PhosLoadUnits,
         &ResultTexts::PhosLoadEditBox,
         &ModelRun::PhosLoad},
        {{"ug/L", "mg/L"},
         {{"mg/L", 1000.0L, true, "0.000"}, {nullptr, 1, false, "0.0"}},
         &ResultTexts::CVtpUnits,
         &ResultTexts::CVtpEditBox,
         &ModelRun::CVtp},
        {{"hm3/yr", "ft3/sec", "m3/sec", "L/day", "L/hr", "gal/day", "gal/hr"},
         {{"ft3/sec", 1.119821L, false, "#,##0.00"},
          {"m3/sec", 0.03171L, false, "#,##0.00"},
          {"L/day", 2739744.0L, false, "#,##0.00"},
          {"L/hr", 114156.0L, false, "#,##0.00"},
          {"gal/day", 724800.0L, false, "#,##0.00"},
          {"gal/hr", 30200.0L, false, "#,##0.00"},
          {nullptr, 1, false, "#,##0.00"}},
         &ResultTexts::OutVolUnits,
         &ResultTexts::OutVolEditBox,
         &ModelRun::OutVol},
        {{"years", "days", "hours"},
         {{"hours", 8760.0L, false, "0"}, {"days", 365.0L, false, "0"}, {nullptr, 1, false, "0.0"}},
         &ResultTexts::ResTimeUnits,
         &ResultTexts::ResTimeEditBox,
         &ModelRun::ResTime},
        {{"m/yr", "ft/yr", "in/day"},
         {{"ft/yr", 3.28084L, false, "#,##0.00"},
          {"in/day", 0.107863L, false, "#,##0.00"},
          {nullptr, 1, false, "#,##0.00"}},
         &ResultTexts::WatLoadUnits,
         &ResultTexts::WatLoadEditBox,
         &ModelRun::WatLoad},
    };
    return entries[static_cast<int>(selector)];
}

}  // namespace

const std::vector<std::string>& UnitChoices(UnitSelector selector) { return EntryOf(selector).choices; }
std::string& SelectorText(ResultTexts& texts, UnitSelector selector) { return texts.*EntryOf(selector).selectorText; }
std::string& ValueBoxText(ResultTexts& texts, UnitSelector selector) { return texts.*EntryOf(selector).valueBox; }

std::string ConvertedValueText(UnitSelector selector, const std::string& selectorText, const ModelRun& run,
                               const Separators& separators)
{
    const SelectorEntry& entry = EntryOf(selector);
    const Conversion* chosen = &entry.conversions.back();
    for (const Conversion& conversion : entry.conversions)
        if (conversion.unit != nullptr && selectorText == conversion.unit) {
            chosen = &conversion;
            break;
        }
    const Extended source = run.*entry.source;
    const Extended value = chosen->divide ? source / chosen->factor : chosen->factor * source;
    return FormatNumber(value, chosen->picture, separators);
}

void UnitsChange(UnitSelector selector, const ModelRun& run, ResultTexts& texts, const Separators& separators)
{
    if (!run.Calculated) return;
    if (selector == UnitSelector::CVtpUnits && texts.CVtpEditBox == "NA") return;
    ValueBoxText(texts, selector) = ConvertedValueText(selector, SelectorText(texts, selector), run, separators);
}

namespace {

// A selector or box set to a fixed text; one that holds it already, as after
// every earlier run, is left as it is.
void SetText(std::string& text, std::string_view fixed)
{
    if (text != fixed) text = fixed;
}

}  // namespace

void OutputResults(ModelContext& context)
{
    const ModelRun& m = context.run;
    ResultTexts& t = context.texts;
    context.Show(t.OutVolEditBox, m.OutVol, "#,##0.00");
    SetText(t.OutVolUnits, "hm3/yr");
    context.Show(t.WatLoadEditBox, m.WatLoad, "#,##0.00");
    SetText(t.WatLoadUnits, "m/yr");
    context.Show(t.ResTimeEditBox, m.ResTime, "0.0");
    SetText(t.ResTimeUnits, "years");
    context.Show(t.PhosLoadEditBox, m.PhosLoad, "0");
    SetText(t.PhosLoadUnits, "kg/yr");
    context.Show(t.AvgInTPEditBox, m.AvgInTP, "0");
    SetText(t.AvgInTPunits, "ug/L");
    if (m.CVtp == 0) {
        SetText(t.CVtpEditBox, "NA");
    } else {
        context.Show(t.CVtpEditBox, m.CVtp, "0.0");
    }
    SetText(t.CVtpUnits, "ug/L");
}

}  // namespace vorande
