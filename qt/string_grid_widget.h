// A grid of text cells with a fixed-looking heading row and column, as the
// result pages show them: no scroll bars, not interactive, and no cell ever
// shown selected or focused.
#pragma once

#include <QTableWidget>

#include "model/result_texts.h"

namespace vorande {

class StringGridWidget : public QTableWidget {
    Q_OBJECT
public:
    // Cells columnWidth x rowHeight pixels, each with its grid line.
    StringGridWidget(const char* name, int columns, int rows, int columnWidth, int rowHeight, QWidget* parent);

    // Shows the cells of a result grid.
    template <int Columns, int Rows>
    void ShowCells(const TextGrid<Columns, Rows>& grid)
    {
        for (int c = 0; c < Columns; ++c)
            for (int r = 0; r < Rows; ++r) SetCellText(c, r, grid.Cell(c, r));
    }
    QString CellText(int column, int row) const;

private:
    void SetCellText(int column, int row, const std::string& text);
};

}  // namespace vorande
