// The lakes window: a programme's whole table in a grid of its own, its
// filters, its summary picture, the sheet of a workbook and the goal it is
// screened for (Screen Again), and the commands Save Results, Save Picture
// and Print Summary. The grid's rows, texts, colours, order and filters, the
// picture's drawing and the report's pages are the core's (ui/lakes_*.h);
// this window shows them and forwards each event.
#pragma once

#include <QAbstractTableModel>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qt/dialog_seams_qt.h"
#include "qt/lakes_open_qt.h"
#include "qt/picture_file_qt.h"
#include "ui/lakes_summary.h"
#include "ui/lakes_table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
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
    // The table was screened again: its columns (the goal's with a goal)
    // and rows anew, the order kept where its column still is.
    void reset();
    // The column the rows are ordered by, none for the table's order.
    std::optional<LakesColumn> orderColumn() const { return order_.column; }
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
    // The content was drawn anew (its height may have changed).
    void contentChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LakesSummaryContent& content_;
};

// Saves the summary picture at path, safely, as SavePictureFile does: an SVG
// drawing for a name ending in ".svg", else a PNG image at twice the
// picture's pixels (".png" added to a name with neither ending), titled with
// the table's name.
SavedPicture SaveLakesSummaryPicture(const LakesSummaryContent& content, const QString& path);

}  // namespace vorande

class TLakesForm : public QMainWindow {
    Q_OBJECT
public:
    // The screened table: its rows, the bytes it was screened from (Screen
    // Again and Save Results screen them again) and its options.
    TLakesForm(vorande::ScreenedLakes screened, const vorande::Separators& separators, QWidget* parent = nullptr);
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
    // The goal the window's Goal controls show (what Screen Again screens for).
    const vorande::LakesGoal& chosenGoal() const { return goalShown_; }
    // Whether a screening of Screen Again is running.
    bool screening() const { return !opener_.isNull(); }

    // Commands, named as their menu items and buttons.
    void SaveResultsClick();
    void SavePictureClick();
    void PrintSummaryClick();
    // Edit, Copy (Ctrl+C): the selected rows as tab-separated text.
    void CopyClick();
    // Screen Again (and a sheet picked in the Sheet box): the table's bytes
    // screened again off the window's thread, at the Sheet box's sheet for
    // the Goal controls' goal; once screened, the grid, the summary and Save
    // Results follow. Refused or cancelled, the window keeps its table.
    void ScreenAgainClick();
    // Double-click or Enter on a lake: it opens in the main window.
    void OpenLake(int gridRow);

signals:
    // The lake of a row, to be opened in the main window: the sheet it was
    // screened from, and whether it lacks an observation.
    void lakeOpened(const vorande::InputSheet& sheet, bool notSampled);
    // A screening of Screen Again ended (cancelled or refused too).
    void screenedAgain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createContents();
    // Every part of the window that follows the table, from table_.
    void showTable();
    void showSheet();
    void showGoal();
    void goalKindChanged(int boxIndex);
    void filterChanged();
    void showMessage(const std::string& message);

    vorande::LakesTable table_;
    std::shared_ptr<const std::string> bytes_;
    vorande::TableOptions options_;
    vorande::Separators separators_;
    vorande::LakesSummaryContent summary_;
    std::string fileName_;
    vorande::LakesGoal goalShown_;
    Seams seams_;
    vorande::MessageSink defaultMessages_;
    vorande::FileDialogs defaultFileDialogs_;
    QString resultsFileName_, pictureFileName_;
    QPointer<vorande::LakesTableOpener> opener_;

    vorande::LakesGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    vorande::LakesSummaryWidget* summaryWidget_ = nullptr;
    QLabel* heading_ = nullptr;
    QPlainTextEdit* notices_ = nullptr;
    QLabel* sheetLabel_ = nullptr;
    QComboBox* sheetBox_ = nullptr;
    QComboBox* goalKind_ = nullptr;
    QLineEdit* goalValue_ = nullptr;
    QComboBox* goalConfidence_ = nullptr;
    QPushButton* screenAgain_ = nullptr;
    QComboBox* ecoRegionFilter_ = nullptr;
    QComboBox* completionFilter_ = nullptr;
    QCheckBox* exceedsFilter_ = nullptr;
    QLabel* countLabel_ = nullptr;
};
