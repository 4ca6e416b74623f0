// TMainForm's tool bar and menus, and the commands they run: each forwards
// to the core command of the same name and then shows the state.
#include "qt/main_form.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>

#include "qt/goal_chance_section.h"
#include "qt/lakes_form.h"
#include "qt/lakes_open_qt.h"
#include "qt/load_response_section.h"
#include "qt/load_sources_form.h"
#include "qt/load_target_form.h"
#include "qt/main_form_style.h"
#include "qt/press_on_enter_qt.h"
#include "qt/print_qt.h"
#include "ui/file_commands.h"

using namespace vorande;

namespace {

// A button of the tool bar; all are 25 pixels high, 8 below its top.
struct ToolButton {
    const char* name;
    const char* caption;  // nullptr for a picture alone
    const char* toolTip;
    const char* picture;
    int x, width;
    void (TMainForm::*command)();
};

constexpr ToolButton kToolButtons[] = {
    {"CalibrateBtn", "Calibrate", "Calibrate Model", ":/icons/calibrate.png", 8, 89, &TMainForm::CalibrateBtnClick},
    {"CalcButton", "Calculate", "Calculate Results", ":/icons/calculate.png", 104, 89, &TMainForm::CalcButtonClick},
    {"PrintBtn", "Print", "Print Model Run", ":/icons/print.png", 200, 89, &TMainForm::PrintBtnClick},
    {"SaveBtn", "Save", "Save Model Run", ":/icons/save.png", 296, 89, &TMainForm::SaveBtnClick},
    {"OpenBtn", "Open", "Open Model Results", ":/icons/open.png", 392, 89, &TMainForm::OpenBtnClick},
    {"ClearBtn", "Clear", "Clear All Values", ":/icons/clear.png", 488, 89, &TMainForm::ClearBtnClick},
    {"HelpBtn", nullptr, "Help", ":/icons/help.png", 584, 49, &TMainForm::HelpBtnClick},
};

}  // namespace

void TMainForm::createToolBar()
{
    toolBar_ = new QWidget(centralWidget());
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setGeometry(0, 0, width(), 41);
    for (const ToolButton& tool : kToolButtons) {
        auto* button =
            new QPushButton(tool.caption == nullptr ? QString() : QString::fromLatin1(tool.caption), toolBar_);
        button->setObjectName(QString::fromLatin1(tool.name));
        button->setToolTip(QString::fromLatin1(tool.toolTip));
        button->setIcon(PngIcon(QString::fromLatin1(tool.picture)));
        button->setFont(CaptionFont());
        button->setGeometry(tool.x, 8, tool.width, 25);
        PressOnEnter(button);
        connect(button, &QPushButton::clicked, this, tool.command);
        tabOrder_.push_back(button);
    }
}

QAction* TMainForm::addMenuItem(QMenu* menu, const char* name, const QString& caption, void (TMainForm::*handler)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TMainForm::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    addMenuItem(file, "Open1", QStringLiteral("&Open"), &TMainForm::OpenBtnClick);
    // T: no other item of the menu has it.
    addMenuItem(file, "OpenLakesTable1", QStringLiteral("Open Lakes &Table..."), &TMainForm::OpenLakesTable1Click);
    addMenuItem(file, "PrinterSetup1", QStringLiteral("&Printer Setup"), &TMainForm::PrinterSetup1Click);
    addMenuItem(file, "Print1", QStringLiteral("P&rint"), &TMainForm::PrintBtnClick);
    addMenuItem(file, "Save1", QStringLiteral("&Save"), &TMainForm::SaveBtnClick);
    addMenuItem(file, "Exit1", QStringLiteral("&Exit"), &TMainForm::Exit1Click);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("Tools1"));
    addMenuItem(tools, "Calibrate1", QStringLiteral("&Calibrate"), &TMainForm::CalibrateBtnClick);
    addMenuItem(tools, "LoadTarget1", QStringLiteral("&Load Target..."), &TMainForm::LoadTarget1Click);
    addMenuItem(tools, "LoadSources1", QStringLiteral("Load &Sources..."), &TMainForm::LoadSources1Click);
    addMenuItem(tools, "Calculate1", QStringLiteral("C&alculate"), &TMainForm::CalcButtonClick);
    addMenuItem(tools, "Clear1", QStringLiteral("Cl&ear"), &TMainForm::ClearBtnClick);
    // U: the menu's L is Load Target's. Off at start; the program saves no settings.
    QAction* allowUnsampled = tools->addAction(QStringLiteral("Allow &Unsampled Lakes"));
    allowUnsampled->setObjectName(QStringLiteral("AllowUnsampled1"));
    allowUnsampled->setCheckable(true);
    allowUnsampled->setChecked(state_.allowUnsampled);
    connect(allowUnsampled, &QAction::toggled, this, &TMainForm::AllowUnsampled1Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    addMenuItem(help, "About1", QStringLiteral("&About"), &TMainForm::About1Click);
    addMenuItem(help, "Search1", QStringLiteral("&Search"), &TMainForm::HelpBtnClick);
}

// ---- after a command --------------------------------------------------------

void TMainForm::showMessage(const std::string& message)
{
    if (!message.empty()) messageSink_->DisplayErrorDlg(this, ToQt(message));
}

void TMainForm::finishCommand(const CommandOutcome& outcome, bool chartDrawn)
{
    RefreshFromState();
    emit sheetChanged();
    if (chartDrawn) showChart();
    showMessage(outcome.message);
}

// ---- commands ---------------------------------------------------------------

void TMainForm::CalcButtonClick() { finishCommand(vorande::CalcButtonClick(state_), true); }

void TMainForm::ClearBtnClick()
{
    vorande::ClearBtnClick(state_);
    finishCommand({}, true);
}

void TMainForm::CalibrateBtnClick()
{
    if (!calibrateHandler_) return;
    calibrateHandler_();
    setEnabled(false);
}

void TMainForm::LoadTarget1Click()
{
    auto* dialog = findChild<TLoadTargetForm*>();
    if (dialog == nullptr) {
        dialog = new TLoadTargetForm(state_, this);
        connect(dialog, &TLoadTargetForm::streamPApplied, this, &TMainForm::sheetChanged);
    }
    dialog->responseSection().setSeams(
        {[this]() -> QPrinter& { return printer(); }, printDialogs_, fileDialogs_, messageSink_});
    // The chance counts the spread of the sources of the Load Sources
    // dialog, once it has been opened and while its table has no fault.
    dialog->goalChanceSection().setSourcesSource([this]() -> std::vector<LoadSource> {
        const auto* sources = findChild<TLoadSourcesForm*>();
        if (sources == nullptr) return {};
        std::vector<std::string> errors;
        std::vector<LoadSource> given = SourcesOfRows(sources->sources().rows, sources->sources().categories, errors);
        if (!errors.empty()) return {};
        return given;
    });
    dialog->setHelpHandler(helpHandler_);
    dialog->Show();
}

void TMainForm::LoadSources1Click()
{
    auto* dialog = findChild<TLoadSourcesForm*>();
    if (dialog == nullptr) {
        dialog = new TLoadSourcesForm(state_, *fileDialogs_, *messageSink_, this);
        connect(dialog, &TLoadSourcesForm::streamPApplied, this, &TMainForm::sheetChanged);
        // The cut is for the goal chosen in the Load Target dialog, once it
        // has been opened.
        dialog->setGoalSource([this]() -> std::optional<LoadTarget> {
            const auto* target = findChild<TLoadTargetForm*>();
            if (target == nullptr) return std::nullopt;
            const ChosenGoal chosen = ChosenLoadTarget(target->choices());
            if (!chosen.valueRead) return std::nullopt;
            return chosen.target;
        });
    }
    dialog->setHelpHandler(helpHandler_);
    dialog->Show();
}

void TMainForm::SaveBtnClick()
{
    const std::optional<QString> path = fileDialogs_->GetSaveFileName(this, ToQt(state_.saveFileName));
    if (!path) return;
    state_.saveFileName = ToStd(*path);
    showMessage(SaveModelRunFile(state_, state_.saveFileName).message);
}

void TMainForm::OpenBtnClick()
{
    const std::optional<QString> path = fileDialogs_->GetOpenFileName(this, ToQt(state_.openFileName));
    if (!path) return;
    state_.openFileName = ToStd(*path);
    finishCommand(OpenModelRunFile(state_, state_.openFileName), true);
}

void TMainForm::OpenLakesTable1Click()
{
    const std::optional<QString> path = fileDialogs_->GetOpenTableFileName(this, ToQt(state_.openTableFileName));
    if (!path) return;
    OpenLakesTable(*path, DialogGoal());
}

LakesGoal TMainForm::DialogGoal() const
{
    LakesGoal goal;
    if (const auto* target = findChild<TLoadTargetForm*>()) {
        const LoadTargetDialogState& choices = target->choices();
        if (ChosenLoadTarget(choices).valueRead) goal = {choices.kindIndex, choices.valueText, choices.confidenceIndex};
    }
    return goal;
}

void TMainForm::OpenLakesTable(const QString& path, const LakesGoal& goal)
{
    state_.openTableFileName = ToStd(path);
    auto* opener = new LakesTableOpener(
        this, QFile::encodeName(path).toStdString(), goal, *messageSink_, [this](ScreenedLakes&& screened) {
            auto* window = new TLakesForm(std::move(screened), state_.separators, this);
            window->setSeams({[this]() -> QPrinter& { return printer(); }, printDialogs_, fileDialogs_, messageSink_});
            connect(window, &TLakesForm::lakeOpened, this, &TMainForm::OpenLakeOfTable);
            window->show();
        });
    connect(opener, &LakesTableOpener::finished, opener, &QObject::deleteLater);
}

void TMainForm::OpenLakeOfTable(const InputSheet& sheet, bool notSampled)
{
    EnsurePagesBuilt();
    if (notSampled && !state_.allowUnsampled)
        if (auto* allow = findChild<QAction*>(QStringLiteral("AllowUnsampled1"))) allow->setChecked(true);
    state_.sheet = sheet;
    CalcButtonClick();
    raise();
    activateWindow();
}

QPrinter& TMainForm::printer()
{
    // Made when printing is first asked for: the printer and its page cost
    // start-up time and memory that a run never printed does not need.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TMainForm::PrintBtnClick()
{
    showMessage(vorande::PrintBtnClick(state_, printer(), *printDialogs_, this).message);
}

void TMainForm::PrinterSetup1Click() { vorande::PrinterSetup1Click(printer(), *printDialogs_, this); }

void TMainForm::HelpBtnClick()
{
    if (helpHandler_) helpHandler_(QStringLiteral("vorhelp.hlp"), 0);
}

void TMainForm::About1Click()
{
    if (aboutHandler_) aboutHandler_();
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::AllowUnsampled1Click(bool checked)
{
    const CommandOutcome outcome = vorande::AllowUnsampled1Click(state_, checked);
    RefreshFromState();
    showChart();
    showMessage(outcome.message);
}

void TMainForm::TabbedNotebook1Click()
{
    const CommandOutcome outcome = vorande::TabbedNotebook1Click(state_);
    RefreshFromState();
    showChart();
    showMessage(outcome.message);
}
