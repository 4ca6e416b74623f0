// TMainForm: the application's one working window. It builds the widgets,
// forwards each event to the core command of the same name in
// ui/main_window.h, and then shows the core's state in the widgets.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "qt/dialog_seams_qt.h"
#include "ui/lakes_table.h"
#include "ui/main_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QAction;
class QPrinter;

namespace vorande {
class ChartAreaWidget;
class StringGridWidget;
class PrintDialogs;
}  // namespace vorande

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    using HelpHandler = std::function<void(const QString& helpFile, int context)>;

    // What the window is built with at once: everything, or, at start-up,
    // only its tool bar and menus, the rest (the input groups and the
    // notebook) following with the hidden pages (EnsurePagesBuilt), so that
    // the first paint and the splash come sooner.
    enum class Build { Everything, FrameFirst };

    explicit TMainForm(QWidget* parent = nullptr, Build build = Build::Everything);
    ~TMainForm() override;

    vorande::MainWindowState& state() { return state_; }

    // Connections made at start-up.
    void setHelpHandler(HelpHandler handler) { helpHandler_ = std::move(handler); }
    void setAboutHandler(std::function<void()> handler) { aboutHandler_ = std::move(handler); }
    // Shows the calibration dialog; the window disables itself after it.
    void setCalibrateHandler(std::function<void()> handler) { calibrateHandler_ = std::move(handler); }

    // Seams that tests replace; the window does not own them.
    void setMessageSink(vorande::MessageSink* sink) { messageSink_ = sink; }
    void setFileDialogs(vorande::FileDialogs* dialogs) { fileDialogs_ = dialogs; }
    void setPrintDialogs(vorande::PrintDialogs* dialogs) { printDialogs_ = dialogs; }
    // The printer of every report, made on first use.
    QPrinter& printer();

    // Shows the whole state in the widgets without raising change events.
    void RefreshFromState();
    // Builds the contents of the notebook's pages not shown at start-up
    // ("Chlr A", "Predictions", "TSI"), if that has not been done yet.
    void EnsurePagesBuilt();

    // Event handlers, named as the commands they run.
    void CalcButtonClick();
    void ClearBtnClick();
    void CalibrateBtnClick();
    // Tools, Load Target...: the allowable load for a goal (a dialog of its own).
    void LoadTarget1Click();
    // Tools, Load Sources...: the Stream P from the watershed's sources (a dialog of its own).
    void LoadSources1Click();
    void SaveBtnClick();
    void OpenBtnClick();
    // File, Open Lakes Table...: a programme's table screened in a lakes
    // window of its own, with the Load Target dialog's goal where it has
    // been opened and its value reads.
    void OpenLakesTable1Click();
    // The table at path screened for goal (none: no goal), off the window's
    // thread; its lakes window opens when the screening ends.
    void OpenLakesTable(const QString& path, const vorande::LakesGoal& goal);
    // The goal a table opened now is screened for: the Load Target dialog's
    // where it has been opened and its value reads, else none.
    vorande::LakesGoal DialogGoal() const;
    // A lake of a lakes window: the main window's sheet becomes the one the
    // row was screened from, and it is calculated; a lake not sampled for
    // every observation turns Allow Unsampled Lakes on, as the table read
    // its empty cells.
    void OpenLakeOfTable(const vorande::InputSheet& sheet, bool notSampled);
    void PrintBtnClick();
    void PrinterSetup1Click();
    void HelpBtnClick();
    void About1Click();
    void Exit1Click();
    void TabbedNotebook1Click();
    // Tools, Allow Unsampled Lakes (checkable).
    void AllowUnsampled1Click(bool checked);

    vorande::ChartAreaWidget* chartArea() const { return chartArea_; }

    // The window system exposed this part of the window (in its own
    // coordinates): the window's repaint, FormPaint, runs for it.
    void WindowExposed(const QRegion& exposed);

signals:
    // The sheet may have changed outside the main window's own boxes (the
    // calibration texts): the calibration dialog shows it again.
    void sheetChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A file dropped anywhere on the window opens as Open does, a table of
    // lakes as Open Lakes Table does (DropFiles).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The tool bar, the menus and what follows a command (main_form_commands.cpp).
    void createToolBar();
    void createMenus();
    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption, void (TMainForm::*handler)());
    // After a command: the widgets show the state, the chart shows what was
    // drawn, and the command's message is shown last.
    void finishCommand(const vorande::CommandOutcome& outcome, bool chartDrawn);
    void showMessage(const std::string& message);

    // The input groups and the notebook's pages, their boxes bound to the
    // state (main_form_pages.cpp).
    void createInputGroups();
    void createNotebook();
    void createOutputPage(QWidget* page);
    void createChlrPage(QWidget* page);
    void createPredictionsPage(QWidget* page);
    void bindSheetEdit(QLineEdit* edit, std::string vorande::InputSheet::*field);
    void bindSheetComboBox(QComboBox* box, std::string vorande::InputSheet::*field);
    void bindResultEdit(QLineEdit* edit, std::string vorande::ResultTexts::*text);
    void bindUnitSelector(QComboBox* box, vorande::UnitSelector selector);
    void pageSelected();

    // The "TSI" page and its chart area (main_form_chart.cpp).
    void createTsiPage(QWidget* page);
    void showChart();

    // Construction and the frame (main_form.cpp).
    void createContents();
    void createTabOrder();
    // The boxes leave a dropped file to the window.
    void leaveDropsToTheWindow();
    // Moves and shrinks the restored window until its frame fits on the screen.
    void FitOnScreen();

    vorande::MainWindowState state_;
    std::unique_ptr<QPrinter> printer_;

    HelpHandler helpHandler_;
    std::function<void()> aboutHandler_;
    std::function<void()> calibrateHandler_;

    vorande::MessageSink defaultMessageSink_;
    vorande::FileDialogs defaultFileDialogs_;
    std::unique_ptr<vorande::PrintDialogs> defaultPrintDialogs_;
    vorande::MessageSink* messageSink_ = &defaultMessageSink_;
    vorande::FileDialogs* fileDialogs_ = &defaultFileDialogs_;
    vorande::PrintDialogs* printDialogs_ = nullptr;

    QObject* exposeWatched_ = nullptr;
    QWidget* toolBar_ = nullptr;
    QTabWidget* notebook_ = nullptr;
    vorande::ChartAreaWidget* chartArea_ = nullptr;
    vorande::StringGridWidget* chlrGrid_ = nullptr;
    vorande::StringGridWidget* compGrid_ = nullptr;
    std::vector<std::pair<QLineEdit*, std::string vorande::InputSheet::*>> sheetEdits_;
    std::vector<std::pair<QComboBox*, std::string vorande::InputSheet::*>> sheetComboBoxes_;
    std::vector<std::pair<QLineEdit*, std::string vorande::ResultTexts::*>> resultEdits_;
    std::vector<std::pair<QComboBox*, vorande::UnitSelector>> unitSelectors_;
    // Shown while unsampled lakes are allowed: the legend of the predictions'
    // marks on the "TSI" page.
    std::vector<QWidget*> predictedLegend_;
    // Where the results say which observations the lake was not sampled for.
    std::vector<QLabel*> notSampledLabels_;
    // Above the average's band on the TSI page: over how many indices it is taken.
    QLabel* avgTsiNote_ = nullptr;
    std::vector<QWidget*> tabOrder_;
    std::vector<std::pair<QWidget*, void (TMainForm::*)(QWidget*)>> pendingPages_;
    bool contentsPending_ = false;  // the input groups and the notebook
};
