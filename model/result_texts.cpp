#include "model/result_texts.h"

namespace vorande {

// The grids are value-initialised (= Grid()): clang 14's front end crashes on
// a default-initialised one here.
ChlrGrid ResultTexts::MakeChlrGrid()
{
    ChlrGrid grid = ChlrGrid();
    const std::array<const char*, 5> headings = {"ppb", "Observed", "Case A", "Case B", "Case C"};
    const std::array<const char*, 4> thresholds = {"10", "20", "30", "60"};
    for (int c = 0; c < 5; ++c) grid.Cell(c, 0) = headings[c];
    for (int r = 1; r < 5; ++r) grid.Cell(0, r) = thresholds[r - 1];
    return grid;
}

CompGrid ResultTexts::MakeCompGrid()
{
    CompGrid grid = CompGrid();
    const std::array<const char*, 6> headings = {"Variable",  "Observed", "Predicted",
                                                 "Std Error", "Residual", "T-test"};
    const std::array<const char*, 3> variables = {"TP (ug/L)", "Chlr a (ug/L)", "Secchi (m)"};
    for (int c = 0; c < 6; ++c) grid.Cell(c, 0) = headings[c];
    for (int r = 1; r < 4; ++r) grid.Cell(0, r) = variables[r - 1];
    return grid;
}

}  // namespace vorande
