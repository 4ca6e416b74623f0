// The one numeric record of the process: the current run's inputs in model
// units (the alkalinity as read, in its own unit), the budget results, the
// chlorophyll a prediction and two flags.
// Every run overwrites it in place; before the first run everything is 0.
#pragma once

#include <cstdint>

#include "model/not_sampled.h"

namespace vorande {

// The unit the alkalinity was typed in: milligrams per litre as CaCO3, or
// milliequivalents per litre (the model unit, and any other unit text).
enum class AlkalinityUnit : std::uint8_t { MilliequivalentsPerLitre, MilligramsPerLitreAsCaCO3 };

// The alkalinity as read from its text; a text that is not a number leaves
// it unread, and the in-lake estimate is then not available.
struct AlkalinityReading {
    bool read = false;
    double value = 0;  // in `unit`, at 48-bit precision
    AlkalinityUnit unit = AlkalinityUnit::MilliequivalentsPerLitre;

    bool operator==(const AlkalinityReading&) const = default;
};

struct ModelRun {
    // Results of the water and phosphorus budget and of the predictions (doubles).
    double OutVol = 0;     // hm3/yr, lake outflow
    double LakeVol = 0;    // hm3, lake volume
    double WatLoad = 0;    // m/yr, areal water load
    double ResTime = 0;    // years, hydraulic residence time
    double PhosLoad = 0;   // kg/yr, total phosphorus load
    double AvgInTP = 0;    // ug/L, average inflow total phosphorus
    double PredChlrA = 0;  // ug/L, predicted mean chlorophyll a
    double VarChlrA = 0;   // (ln units)^2, error variance of ln(PredChlrA)
    // The other two predictions, kept beside PredChlrA so that the trophic
    // state of the predictions can be drawn again without a new run.
    double PredTP = 0;      // ug/L, predicted in-lake total phosphorus
    double PredSecchi = 0;  // m, predicted Secchi depth

    // Inputs in model units, each held at 48-bit precision (see real48.h).
    double WatArea = 0;    // km2
    double SurfArea = 0;   // km2
    double MeanDepth = 0;  // m
    double ObsTP = 0;      // ug/L
    double ObsChlrA = 0;   // ug/L
    double ObsSecchi = 0;  // m
    // The observations this lake was not sampled for (each such field holds 0).
    NotSampledMarks NotSampled;
    double StreamP = 0;    // ug/L (mg/m3), phosphorus of the watershed runoff
    double Precip = 0;     // m/yr
    double Evap = 0;       // m/yr
    double Runoff = 0;     // m/yr
    double AtmosLoad = 0;  // kg/km2 per year
    double CVtp = 0;       // ug/L, in-lake TP from alkalinity; 0 means not available
    double V1 = 0, V2 = 0, V3 = 0, V4 = 0, V5 = 0, V6 = 0, V7 = 0, V8 = 0;  // (ln units)^2
    double S1 = 0;  // ln units, within-year spread of chlorophyll a
    double S2 = 0;  // ln units, year-to-year spread of chlorophyll a
    AlkalinityReading Alkalinity;

    // 0 when the latest number conversion succeeded, else the position of its fault.
    std::int16_t InputError = 0;
    // True while the displayed results belong to a completed run.
    bool Calculated = false;
    // True when the latest budget formed was formed whole, however its run
    // ended afterwards; false after a run that stopped inside its budget (the
    // record then mixes two runs' budgets) and after Clear. With InputError 0
    // the budget belongs to the inputs: what a load target is solved from.
    bool BudgetComplete = false;

    bool operator==(const ModelRun&) const = default;
};

}  // namespace vorande
