// The lakes window: a programme's whole table in a grid of its own, its
// filters, its summary picture, and the commands Save Results, Save Picture
// and Print Summary. The grid's rows, texts, colours, order and filters, the
// picture's drawing and the report's pages are the core's (ui/lakes_*.h);
// this window shows them and forwards each event.
#pragma once

#include <QAbstractTableModel>
#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "qt/dialog_seams_qt.h"
#include "ui/lakes_summary.h"
#include "ui/lakes_table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QTableView;

namespace vorande {

class PrintDialogs;

// The grid's rows: the core's view of the table (its filter and order), each
// cell's text, its trophic state's colour, its alignment.
class LakesGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    LakesGridModel(const LakesTable& table, const Separators& separators, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column of -1: the table's order.
    void sort(int column, Qt::SortOrder order) override;

    void setFilter(const LakesFilter& filter);
    const std::vector<LakesColumn>& columns() const { return columns_; }
    // The rows shown, by their index into the table.
    const std::vector<std::size_t>& view() const { return view_; }

private:
    void update();

    const LakesTable& table_;
    Separators separators_;
    std::vector<LakesColumn> columns_;
    LakesFilter filter_;
    LakesOrder order_;
    std::vector<std::size_t> view_;
};

// The summary picture at the widget's size, drawn by the core.
class LakesSummaryWidget : public QWidget {
    Q_OBJECT
public:
    explicit LakesSummaryWidget(const LakesSummaryContent& content, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LakesSummaryContent& content_;
};

// Saves the summary picture at path, safely: an SVG drawing for a name ending
// in ".svg", else a PNG image at twice the picture's pixels (".png" added to
// a name with neither ending). Returns the path written and "" on success,
// else the message.
struct SavedLakesPicture {
    QString path;
    std::string error;
};
SavedLakesPicture SaveLakesSummaryPicture(const LakesSummaryContent& content, const QString& path);

}  // namespace vorande

class TLakesForm : public QMainWindow {
    Q_OBJECT
public:
    // The screened table, the bytes it was screened from (Save Results
    // screens them again) and its options.
    TLakesForm(vorande::LakesTable table, std::string bytes, vorande::TableOptions options,
               const vorande::Separators& separators, QWidget* parent = nullptr);
    ~TLakesForm() override;

    struct Seams {
        std::function<QPrinter&()> printer;
        vorande::PrintDialogs* printDialogs = nullptr;
        vorande::FileDialogs* fileDialogs = nullptr;
        vorande::MessageSink* messages = nullptr;
    };
    void setSeams(const Seams& seams) { seams_ = seams; }

    const vorande::LakesTable& table() const { return table_; }
    vorande::LakesGridModel& model() { return *model_; }
    QTableView* grid() const { return grid_; }

    // Commands, named as their menu items.
    void SaveResultsClick();
    void SavePictureClick();
    void PrintSummaryClick();
    // Edit, Copy (Ctrl+C): the selected rows as tab-separated text.
    void CopyClick();
    // Double-click or Enter on a lake: it opens in the main window.
    void OpenLake(int gridRow);

signals:
    // The lake of a row, to be opened in the main window: the sheet it was
    // screened from, and whether it lacks an observation.
    void lakeOpened(const vorande::InputSheet& sheet, bool notSampled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createContents();
    void filterChanged();
    void showMessage(const std::string& message);

    vorande::LakesTable table_;
    std::string bytes_;
    vorande::TableOptions options_;
    vorande::Separators separators_;
    vorande::LakesSummaryContent summary_;
    std::string fileName_;
    Seams seams_;
    vorande::MessageSink defaultMessages_;
    vorande::FileDialogs defaultFileDialogs_;
    QString resultsFileName_, pictureFileName_;

    vorande::LakesGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox* ecoRegionFilter_ = nullptr;
    QComboBox* completionFilter_ = nullptr;
    QCheckBox* exceedsFilter_ = nullptr;
    QLabel* countLabel_ = nullptr;
};
