#include "qt/string_grid_widget.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include "qt/widget_kit_qt.h"

namespace vorande {
namespace {

// Draws row 0 and column 0 as heading cells in the button face, the body as
// plain text; nothing ever looks selected or focused.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QWidget* widget = option.widget;
        painter->save();
        if (index.row() == 0 || index.column() == 0) {
            QStyleOptionHeader header;
            header.rect = option.rect;
            header.palette = option.palette;
            header.state = QStyle::State_Enabled | QStyle::State_Raised;
            widget->style()->drawControl(QStyle::CE_HeaderSection, &header, painter, widget);
        }
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::WindowText));
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
};

}  // namespace

StringGridWidget::StringGridWidget(const char* name, int columns, int rows, int columnWidth, int rowHeight,
                                   QWidget* parent)
    : QTableWidget(rows, columns, parent)
{
    setObjectName(QString::fromLatin1(name));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // Each cell is followed by its one-pixel grid line to the right and
    // below, and the cells sit inside a one-pixel frame, so that they fill
    // the grid's box exactly.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    horizontalHeader()->setDefaultSectionSize(columnWidth + 1);
    verticalHeader()->setDefaultSectionSize(rowHeight + 1);
    for (int c = 0; c < columns; ++c) setColumnWidth(c, columnWidth + 1);
    for (int r = 0; r < rows; ++r) setRowHeight(r, rowHeight + 1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setItemDelegate(new GridCellDelegate(this));
    setFont(ArialFont(12));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            setItem(r, c, item);
        }
}

void StringGridWidget::SetCellText(int column, int row, const std::string& text)
{
    item(row, column)->setText(ToQt(text));
}

QString StringGridWidget::CellText(int column, int row) const { return item(row, column)->text(); }

}  // namespace vorande
