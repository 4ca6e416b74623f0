// The model's own numbers of one run, kept as the steps form them, for a
// caller that wants them at full precision beside the texts (vorande-run
// --values). Each is set by the step that shows its text, at the moment it
// shows it, so a number is there exactly where the run got as far as showing
// it, and it is the very number the text was made from; NaN elsewhere.
#pragma once

#include <array>
#include <limits>

namespace vorande {

struct RunNumbers {
    static constexpr double kNotShown = std::numeric_limits<double>::quiet_NaN();

    // Every number of the sheet was read into the record, in model units.
    bool inputsRead = false;
    double retCoef = kNotShown;  // phosphorus retention coefficient
    // Rows TP, chlorophyll a, Secchi depth; columns observed, predicted,
    // standard error, residual ln(observed / predicted), t statistic.
    std::array<std::array<double, 5>, 3> predictions = Filled<5, 3>();
    // Columns observed, cases A, B, C; rows above 10, 20, 30, 60 ug/L: the
    // per cent of the time, as shown.
    std::array<std::array<double, 4>, 4> exceedPercent = Filled<4, 4>();
    // The average, TP, chlorophyll a and Secchi depth indices.
    std::array<double, 4> trophicState = {kNotShown, kNotShown, kNotShown, kNotShown};

private:
    template <std::size_t Columns, std::size_t Rows>
    static constexpr std::array<std::array<double, Columns>, Rows> Filled()
    {
        std::array<std::array<double, Columns>, Rows> values{};
        for (auto& row : values) row.fill(kNotShown);
        return values;
    }
};

}  // namespace vorande
