#include "input/conversion.h"

#include <array>
#include <string>

#include "input/parse_number.h"
#include "model/real48.h"

namespace vorande {
namespace {

struct UnitFactor {
    const char* unit;
    Extended factor;
};

constexpr std::array<UnitFactor, 3> kAreaFactors = {{{"HA", 0.01L}, {"Acres", 0.004046856L}, {"mi2", 2.589988L}}};
constexpr std::array<UnitFactor, 1> kLengthFactors = {{{"ft", 0.3048L}}};
constexpr std::array<UnitFactor, 1> kConcentrationFactors = {{{"mg/L", 1000.0L}}};

// Reads a text into its field: the value is stored before the check, so a
// text that is not a number leaves 0 in the field.
void ReadInto(const std::string& text, double& field, ModelRun& run)
{
    const FieldNumber number = ReadReal48Field(text);
    field = number.value;
    run.InputError = static_cast<std::int16_t>(number.errorPosition);
}

template <std::size_t N>
void ConvertWithUnit(const std::string& text, const std::string& unit, const std::array<UnitFactor, N>& factors,
                     double& field, ModelRun& run)
{
    ReadInto(text, field, run);
    if (run.InputError != 0) return;
    // Unit texts are compared whole and case-sensitively; any other text
    // means the number is already in the model unit.
    for (const UnitFactor& entry : factors) {
        if (unit == entry.unit) {
            field = StoreReal48(static_cast<Extended>(field) * entry.factor);
            return;
        }
    }
}

// An observation: not sampled where it may be missing and nothing was
// typed, else read and converted as any number with a unit.
template <std::size_t N>
void ConvertObservation(const std::string& text, const std::string& unit, const std::array<UnitFactor, N>& factors,
                        double& field, bool& notSampled, Observations observations, ModelRun& run)
{
    notSampled = observations == Observations::MayBeMissing && IsBlankText(text);
    if (notSampled) {
        field = 0;
        run.InputError = 0;
        return;
    }
    ConvertWithUnit(text, unit, factors, field, run);
}

bool IsObservationText(const std::string InputSheet::*text)
{
    return text == &InputSheet::ObsTPText || text == &InputSheet::ObsChlrAText || text == &InputSheet::ObsSecchiText;
}

// The number fields in the order the steps below read them (the stream
// phosphorus, read twice, counts once).
constexpr std::array<std::string InputSheet::*, 21> kConversionOrder = {
    &InputSheet::WatAreaText,  &InputSheet::SurfAreaText,  &InputSheet::MeanDepthText, &InputSheet::ObsTPText,
    &InputSheet::ObsChlrAText, &InputSheet::ObsSecchiText, &InputSheet::StreamPText,   &InputSheet::PrecipText,
    &InputSheet::EvapText,     &InputSheet::RunoffText,    &InputSheet::AtmosLoadText, &InputSheet::V1Text,
    &InputSheet::V2Text,       &InputSheet::V3Text,        &InputSheet::V4Text,        &InputSheet::V5Text,
    &InputSheet::V6Text,       &InputSheet::V7Text,        &InputSheet::V8Text,        &InputSheet::S1Text,
    &InputSheet::S2Text,
};

}  // namespace

void ConvertWatArea(const InputSheet& s, ModelRun& r)
{
    ConvertWithUnit(s.WatAreaText, s.WatAreaUnit, kAreaFactors, r.WatArea, r);
}
void ConvertSurfArea(const InputSheet& s, ModelRun& r)
{
    ConvertWithUnit(s.SurfAreaText, s.SurfAreaUnit, kAreaFactors, r.SurfArea, r);
}
void ConvertMeanDepth(const InputSheet& s, ModelRun& r)
{
    ConvertWithUnit(s.MeanDepthText, s.MeanDepthUnit, kLengthFactors, r.MeanDepth, r);
}
void ConvertTP(const InputSheet& s, ModelRun& r, Observations observations)
{
    ConvertObservation(s.ObsTPText, s.ObsTPUnit, kConcentrationFactors, r.ObsTP, r.NotSampled.ObsTP, observations, r);
}
void ConvertChlrA(const InputSheet& s, ModelRun& r, Observations observations)
{
    ConvertObservation(s.ObsChlrAText, s.ObsChlrAUnit, kConcentrationFactors, r.ObsChlrA, r.NotSampled.ObsChlrA,
                       observations, r);
}
void ConvertSechi(const InputSheet& s, ModelRun& r, Observations observations)
{
    ConvertObservation(s.ObsSecchiText, s.ObsSecchiUnit, kLengthFactors, r.ObsSecchi, r.NotSampled.ObsSecchi,
                       observations, r);
}

void ConvertCalibratable(const InputSheet& s, ModelRun& r)
{
    ReadInto(s.StreamPText, r.StreamP, r);
    if (r.InputError == 0) ReadInto(s.PrecipText, r.Precip, r);
    if (r.InputError == 0) ReadInto(s.EvapText, r.Evap, r);
    if (r.InputError == 0) ReadInto(s.RunoffText, r.Runoff, r);
    if (r.InputError == 0) ReadInto(s.AtmosLoadText, r.AtmosLoad, r);
    // The stream phosphorus is read a second time; the text has not changed,
    // so the value stays that of the first read.
    if (r.InputError == 0) ReadInto(s.StreamPText, r.StreamP, r);
}

void ConvertError(const InputSheet& s, ModelRun& r)
{
    const std::array<std::pair<const std::string*, double*>, 10> reads = {{
        {&s.V1Text, &r.V1},
        {&s.V2Text, &r.V2},
        {&s.V3Text, &r.V3},
        {&s.V4Text, &r.V4},
        {&s.V5Text, &r.V5},
        {&s.V6Text, &r.V6},
        {&s.V7Text, &r.V7},
        {&s.V8Text, &r.V8},
        {&s.S1Text, &r.S1},
        {&s.S2Text, &r.S2},
    }};
    ReadInto(*reads[0].first, *reads[0].second, r);
    for (std::size_t k = 1; k < reads.size() && r.InputError == 0; ++k) ReadInto(*reads[k].first, *reads[k].second, r);
}

void ConvertAlkalinity(const InputSheet& s, ModelRun& r)
{
    const FieldNumber typed = ReadReal48Field(s.AlkalinityText);
    if (typed.errorPosition != 0) {
        r.Alkalinity = AlkalinityReading{};
        return;
    }
    const AlkalinityUnit unit = s.AlkalinityUnit == "mg/L" ? AlkalinityUnit::MilligramsPerLitreAsCaCO3
                                                           : AlkalinityUnit::MilliequivalentsPerLitre;
    r.Alkalinity = AlkalinityReading{true, typed.value, unit};
}

bool ConvertInputSheet(const InputSheet& sheet, ModelRun& run, Observations observations)
{
    using Step = void (*)(const InputSheet&, ModelRun&, Observations);
    constexpr std::array<Step, 8> steps = {
        [](const InputSheet& s, ModelRun& r, Observations) { ConvertWatArea(s, r); },
        [](const InputSheet& s, ModelRun& r, Observations) { ConvertSurfArea(s, r); },
        [](const InputSheet& s, ModelRun& r, Observations) { ConvertMeanDepth(s, r); },
        ConvertTP,
        ConvertChlrA,
        ConvertSechi,
        [](const InputSheet& s, ModelRun& r, Observations) { ConvertCalibratable(s, r); },
        [](const InputSheet& s, ModelRun& r, Observations) { ConvertError(s, r); },
    };
    // The first read sets InputError afresh: a flag left from an earlier run never matters.
    steps[0](sheet, run, observations);
    for (std::size_t k = 1; k < steps.size() && run.InputError == 0; ++k) steps[k](sheet, run, observations);
    if (run.InputError != 0) return false;
    ConvertAlkalinity(sheet, run);
    return true;
}

std::string_view FailedField(const InputSheet& sheet, Observations observations)
{
    for (std::string InputSheet::*text : kConversionOrder) {
        if (observations == Observations::MayBeMissing && IsObservationText(text) && IsBlankText(sheet.*text)) continue;
        if (ReadReal48Field(sheet.*text).errorPosition != 0)
            for (std::size_t k = 0; k < InputSheet::kFieldCount; ++k)
                if (&sheet.Field(k) == &(sheet.*text)) return InputSheet::FieldName(k);
    }
    return "";
}

}  // namespace vorande
