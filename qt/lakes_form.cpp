#include "qt/lakes_form.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

#include "io/safe_save.h"
#include "qt/print_qt.h"
#include "qt/widget_kit_qt.h"
#include "ui/lakes_report.h"
#include "ui/load_target_dialog.h"

using namespace vorande;

namespace {

QColor ToColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace

// ---- the grid's model -------------------------------------------------------

LakesGridModel::LakesGridModel(const LakesTable& table, const Separators& separators, QObject* parent)
    : QAbstractTableModel(parent), table_(table), separators_(separators), columns_(LakesGridColumns(table.goal.Any()))
{
    view_ = LakesView(table_.rows, filter_, order_);
}

int LakesGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(view_.size());
}

int LakesGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant LakesGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const LakeRow& row = table_.rows[view_[static_cast<std::size_t>(index.row())]];
    const LakesColumn column = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            return ToQt(LakesCellText(row, column, separators_));
        case Qt::ToolTipRole: {
            const TrophicClass trophic = LakesCellTrophicClass(row, column);
            if (trophic != TrophicClass::None) return ToQt(TrophicClassName(trophic));
            if (column == LakesColumn::Message) return ToQt(LakesCellText(row, column, separators_));
            return {};
        }
        case Qt::BackgroundRole: {
            const TrophicClass trophic = LakesCellTrophicClass(row, column);
            if (trophic == TrophicClass::None) return {};
            return ToColor(TrophicClassColour(trophic));
        }
        case Qt::ForegroundRole:
            // The coloured cells stay dark on light whatever the palette.
            if (LakesCellTrophicClass(row, column) != TrophicClass::None) return QColor(Qt::black);
            return {};
        case Qt::TextAlignmentRole:
            return LakesColumnIsNumber(column) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                               : int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant LakesGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return {};
    return ToQt(LakesColumnTitle(columns_[static_cast<std::size_t>(section)]));
}

void LakesGridModel::sort(int column, Qt::SortOrder order)
{
    order_.column = column >= 0 && column < columnCount()
                        ? std::optional<LakesColumn>(columns_[static_cast<std::size_t>(column)])
                        : std::nullopt;
    order_.descending = order == Qt::DescendingOrder;
    update();
}

void LakesGridModel::setFilter(const LakesFilter& filter)
{
    filter_ = filter;
    update();
}

void LakesGridModel::reset()
{
    beginResetModel();
    columns_ = LakesGridColumns(table_.goal.Any());
    if (order_.column && std::find(columns_.begin(), columns_.end(), *order_.column) == columns_.end())
        order_.column.reset();
    view_ = LakesView(table_.rows, filter_, order_);
    endResetModel();
}

void LakesGridModel::update()
{
    emit layoutAboutToBeChanged();
    view_ = LakesView(table_.rows, filter_, order_);
    emit layoutChanged();
}

// ---- the summary picture ----------------------------------------------------

LakesSummaryWidget::LakesSummaryWidget(const LakesSummaryContent& content, QWidget* parent)
    : QWidget(parent), content_(content)
{
    setObjectName(QStringLiteral("LakesSummary"));
    setMinimumSize(kLakesSummaryWidth / 2, LakesSummaryHeight(content_) / 2);
}

QSize LakesSummaryWidget::sizeHint() const { return {kLakesSummaryWidth, LakesSummaryHeight(content_)}; }

void LakesSummaryWidget::contentChanged()
{
    setMinimumSize(kLakesSummaryWidth / 2, LakesSummaryHeight(content_) / 2);
    updateGeometry();
    update();
}

void LakesSummaryWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QtPainterCanvas canvas(painter);
    DrawLakesSummary(canvas, {0, 0, width(), height(), kLakesSummaryPixelsPerPoint}, content_);
}

SavedPicture vorande::SaveLakesSummaryPicture(const LakesSummaryContent& content, const QString& path)
{
    const int height = LakesSummaryHeight(content);
    return SavePictureFile(
        path, [&content] { return LakesSummarySvg(content); }, kLakesSummaryWidth, height, kLakesSummaryPixelsPerPoint,
        [&content, height](Canvas& canvas) {
            DrawLakesSummary(canvas, {0, 0, kLakesSummaryWidth, height, kLakesSummaryPixelsPerPoint}, content);
        },
        content.title);
}

// ---- the window -------------------------------------------------------------

TLakesForm::TLakesForm(ScreenedLakes screened, const Separators& separators, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      table_(std::move(screened.table)),
      bytes_(std::move(screened.bytes)),
      options_(std::move(screened.options)),
      separators_(separators),
      fileName_(ToStd(QFileInfo(ToQt(table_.displayName)).fileName()))
{
    setObjectName(QStringLiteral("LakesForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQt(fileName_));
    seams_.messages = &defaultMessages_;
    seams_.fileDialogs = &defaultFileDialogs_;
    createMenus();
    createContents();
    showTable();
    resize(980, 720);
}

TLakesForm::~TLakesForm() = default;

void TLakesForm::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("LakesFile1"));
    auto add = [this](QMenu* menu, const char* name, const QString& caption, void (TLakesForm::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(file, "SaveResults1", QStringLiteral("Save &Results..."), &TLakesForm::SaveResultsClick);
    add(file, "SavePicture1", QStringLiteral("Save &Picture..."), &TLakesForm::SavePictureClick);
    add(file, "PrintSummary1", QStringLiteral("Print &Summary..."), &TLakesForm::PrintSummaryClick);
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("LakesClose1"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("LakesEdit1"));
    QAction* copy = add(edit, "LakesCopy1", QStringLiteral("&Copy"), &TLakesForm::CopyClick);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
}

void TLakesForm::createContents()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    heading_ = new QLabel(central);
    heading_->setObjectName(QStringLiteral("LakesHeading"));
    layout->addWidget(heading_);

    // What the table is screened at: a workbook's sheet, and a goal.
    auto* screening = new QHBoxLayout;
    sheetLabel_ = new QLabel(QStringLiteral("S&heet:"), central);
    sheetBox_ = new QComboBox(central);
    sheetBox_->setObjectName(QStringLiteral("LakesSheet"));
    sheetBox_->setToolTip(QStringLiteral("The sheet of the workbook whose lakes are screened"));
    sheetLabel_->setBuddy(sheetBox_);
    screening->addWidget(sheetLabel_);
    screening->addWidget(sheetBox_);
    auto* goalLabel = new QLabel(QStringLiteral("&Goal:"), central);
    goalKind_ = new QComboBox(central);
    goalKind_->setObjectName(QStringLiteral("LakesGoalKind"));
    for (const std::string& caption : LakesGoalKindCaptions()) goalKind_->addItem(ToQt(caption));
    goalKind_->setToolTip(QStringLiteral("The goal each lake's allowable load and load reduction are found for"));
    goalLabel->setBuddy(goalKind_);
    goalValue_ = new QLineEdit(central);
    goalValue_->setObjectName(QStringLiteral("LakesGoalValue"));
    goalValue_->setToolTip(QStringLiteral("The goal's value, in the unit its kind names"));
    goalValue_->setMaximumWidth(80);
    goalConfidence_ = new QComboBox(central);
    goalConfidence_->setObjectName(QStringLiteral("LakesGoalConfidence"));
    for (const std::string& caption : LoadTargetConfidenceCaptions()) goalConfidence_->addItem(ToQt(caption));
    goalConfidence_->setToolTip(QStringLiteral("The confidence that a lake at its allowable load meets the goal"));
    screenAgain_ = new QPushButton(QStringLiteral("Screen &Again"), central);
    screenAgain_->setObjectName(QStringLiteral("ScreenAgain"));
    screenAgain_->setToolTip(QStringLiteral("Screens the table again for the goal (and the sheet) chosen here"));
    for (QWidget* widget :
         {static_cast<QWidget*>(goalLabel), static_cast<QWidget*>(goalKind_), static_cast<QWidget*>(goalValue_),
          static_cast<QWidget*>(goalConfidence_), static_cast<QWidget*>(screenAgain_)})
        screening->addWidget(widget);
    screening->addStretch(1);
    layout->addLayout(screening);
    connect(sheetBox_, &QComboBox::activated, this, [this](int) { ScreenAgainClick(); });
    connect(goalKind_, &QComboBox::currentIndexChanged, this, &TLakesForm::goalKindChanged);
    connect(goalValue_, &QLineEdit::textEdited, this,
            [this](const QString& text) { goalShown_.valueText = ToStd(text); });
    connect(goalValue_, &QLineEdit::returnPressed, this, &TLakesForm::ScreenAgainClick);
    connect(goalConfidence_, &QComboBox::currentIndexChanged, this,
            [this](int index) { goalShown_.confidenceIndex = std::max(0, index); });
    connect(screenAgain_, &QPushButton::clicked, this, &TLakesForm::ScreenAgainClick);

    // What the reading noticed: units assumed, the number convention.
    notices_ = new QPlainTextEdit(central);
    notices_->setObjectName(QStringLiteral("LakesNotices"));
    notices_->setReadOnly(true);
    notices_->setMaximumHeight(notices_->fontMetrics().lineSpacing() * 4 + 12);
    layout->addWidget(notices_);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Ecoregion:"), central));
    ecoRegionFilter_ = new QComboBox(central);
    ecoRegionFilter_->setObjectName(QStringLiteral("EcoRegionFilter"));
    filters->addWidget(ecoRegionFilter_);
    completionFilter_ = new QComboBox(central);
    completionFilter_->setObjectName(QStringLiteral("CompletionFilter"));
    completionFilter_->addItems(
        {QStringLiteral("All lakes"), QStringLiteral("Completed"), QStringLiteral("Not completed")});
    filters->addWidget(completionFilter_);
    exceedsFilter_ = new QCheckBox(QStringLiteral("Above the ecoregion's &range"), central);
    exceedsFilter_->setObjectName(QStringLiteral("ExceedsFilter"));
    exceedsFilter_->setToolTip(
        QStringLiteral("Lakes whose average index lies above the high end of their ecoregion's typical range"));
    filters->addWidget(exceedsFilter_);
    filters->addStretch(1);
    countLabel_ = new QLabel(central);
    countLabel_->setObjectName(QStringLiteral("LakesShown"));
    filters->addWidget(countLabel_);
    layout->addLayout(filters);
    connect(ecoRegionFilter_, &QComboBox::currentIndexChanged, this, &TLakesForm::filterChanged);
    connect(completionFilter_, &QComboBox::currentIndexChanged, this, &TLakesForm::filterChanged);
    connect(exceedsFilter_, &QCheckBox::toggled, this, &TLakesForm::filterChanged);

    auto* splitter = new QSplitter(Qt::Vertical, central);
    model_ = new LakesGridModel(table_, separators_, this);
    grid_ = new QTableView(splitter);
    grid_->setObjectName(QStringLiteral("LakesGrid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // In the table's order until a heading is clicked.
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid_->setSortingEnabled(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { OpenLake(index.row()); });
    summaryWidget_ = new LakesSummaryWidget(summary_, splitter);
    splitter->addWidget(grid_);
    splitter->addWidget(summaryWidget_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);
}

void TLakesForm::showTable()
{
    std::size_t completed = 0;
    for (const LakeRow& row : table_.rows) completed += row.completed ? 1 : 0;
    std::string counts = std::to_string(table_.rows.size()) + (table_.rows.size() == 1 ? " lake, " : " lakes, ") +
                         std::to_string(completed) + " completed";
    if (table_.goal.Any()) counts += ". " + LakesGoalText(table_.goal);
    heading_->setText(ToQt(counts));
    notices_->setPlainText(ToQt(NoticesNamed(table_.notices, table_.displayName, fileName_)));
    notices_->setVisible(!table_.notices.empty());
    showSheet();
    showGoal();

    // The ecoregions of these rows; the one chosen stays chosen where it is.
    const QVariant chosenRegion = ecoRegionFilter_->currentIndex() > 0 ? ecoRegionFilter_->currentData() : QVariant();
    {
        const QSignalBlocker blocker(ecoRegionFilter_);
        ecoRegionFilter_->clear();
        ecoRegionFilter_->addItem(QStringLiteral("All ecoregions"));
        for (const std::string& region : LakesEcoRegions(table_.rows))
            ecoRegionFilter_->addItem(region.empty() ? QStringLiteral("(none)") : ToQt(region), ToQt(region));
        const int chosen = chosenRegion.isValid() ? ecoRegionFilter_->findData(chosenRegion) : 0;
        ecoRegionFilter_->setCurrentIndex(std::max(0, chosen));
    }

    model_->reset();
    // Each column as wide as its heading (the lake's name and the message
    // wider), whatever the number of rows: nothing is measured row by row.
    const QFontMetrics headingFont = grid_->horizontalHeader()->fontMetrics();
    for (int k = 0; k < model_->columnCount(); ++k) {
        const LakesColumn column = model_->columns()[static_cast<std::size_t>(k)];
        const int least = column == LakesColumn::Lake ? 170 : (column == LakesColumn::Message ? 240 : 56);
        grid_->setColumnWidth(k, std::max(least, headingFont.horizontalAdvance(ToQt(LakesColumnTitle(column))) + 24));
    }
    // The heading's arrow on the ordering column, where it now stands.
    const auto& columns = model_->columns();
    const std::optional<LakesColumn> ordered = model_->orderColumn();
    const int section =
        ordered ? static_cast<int>(std::find(columns.begin(), columns.end(), *ordered) - columns.begin()) : -1;
    QHeaderView* header = grid_->horizontalHeader();
    if (header->sortIndicatorSection() != section) header->setSortIndicator(section, header->sortIndicatorOrder());

    summary_ = MakeLakesSummary(table_, fileName_, separators_);
    summaryWidget_->contentChanged();
    filterChanged();
}

void TLakesForm::showSheet()
{
    const QSignalBlocker blocker(sheetBox_);
    sheetBox_->clear();
    for (const std::string& name : table_.sheets) sheetBox_->addItem(ToQt(name));
    const auto at =
        table_.sheet ? std::find(table_.sheets.begin(), table_.sheets.end(), *table_.sheet) : table_.sheets.begin();
    sheetBox_->setCurrentIndex(at == table_.sheets.end() ? 0 : static_cast<int>(at - table_.sheets.begin()));
    // A text table, or a workbook of one sheet, has no other to choose.
    const bool several = table_.sheets.size() > 1;
    sheetLabel_->setVisible(several);
    sheetBox_->setVisible(several);
}

void TLakesForm::showGoal()
{
    goalShown_ = table_.goal;
    // Without a goal the value box holds the first kind's suggestion, for
    // the kind chosen next.
    if (!goalShown_.Any() && goalShown_.valueText.empty()) goalShown_.valueText = LakesGoalKindChange({}, 0).valueText;
    const QSignalBlocker kind(goalKind_), confidence(goalConfidence_);
    goalKind_->setCurrentIndex(goalShown_.kindIndex + 1);
    goalValue_->setText(ToQt(goalShown_.valueText));
    goalConfidence_->setCurrentIndex(goalShown_.confidenceIndex);
    goalValue_->setEnabled(goalShown_.Any());
    goalConfidence_->setEnabled(LakesGoalTakesConfidence(goalShown_));
}

void TLakesForm::goalKindChanged(int boxIndex)
{
    goalShown_ = LakesGoalKindChange(goalShown_, boxIndex - 1);
    goalValue_->setText(ToQt(goalShown_.valueText));
    goalValue_->setEnabled(goalShown_.Any());
    goalConfidence_->setEnabled(LakesGoalTakesConfidence(goalShown_));
}

void TLakesForm::ScreenAgainClick()
{
    if (screening()) return;
    const LakesGoal goal = goalShown_;
    if (const std::string problem = LakesGoalProblem(goal); !problem.empty()) {
        showSheet();
        showMessage(problem);
        return;
    }
    // The sheet the table was screened at stays named as it was (none for
    // the first, as it opened); another is named by its name.
    std::optional<std::string> sheet = table_.sheet;
    const int shown = sheetBox_->currentIndex();
    const auto at =
        table_.sheet ? std::find(table_.sheets.begin(), table_.sheets.end(), *table_.sheet) : table_.sheets.begin();
    if (shown >= 0 && static_cast<std::size_t>(shown) < table_.sheets.size() &&
        static_cast<std::size_t>(shown) != static_cast<std::size_t>(at - table_.sheets.begin()))
        sheet = table_.sheets[static_cast<std::size_t>(shown)];
    screenAgain_->setEnabled(false);
    sheetBox_->setEnabled(false);
    opener_ = new LakesTableOpener(this, table_.displayName, bytes_, goal, sheet, *seams_.messages,
                                   [this](ScreenedLakes&& screened) {
                                       table_ = std::move(screened.table);
                                       options_ = std::move(screened.options);
                                       showTable();
                                   });
    connect(opener_, &LakesTableOpener::finished, this, [this](bool taken) {
        // Refused or cancelled, the Sheet box shows again the sheet of the
        // table shown; the goal stays as typed, to be put right.
        if (!taken) showSheet();
        screenAgain_->setEnabled(true);
        sheetBox_->setEnabled(true);
        opener_->deleteLater();
        opener_ = nullptr;
        emit screenedAgain();
    });
}

void TLakesForm::filterChanged()
{
    LakesFilter filter;
    if (ecoRegionFilter_->currentIndex() > 0) filter.ecoRegion = ToStd(ecoRegionFilter_->currentData().toString());
    filter.completion = static_cast<LakesCompletion>(std::max(0, completionFilter_->currentIndex()));
    filter.exceedsRangeOnly = exceedsFilter_->isChecked();
    model_->setFilter(filter);
    countLabel_->setText(QStringLiteral("%1 of %2 shown").arg(model_->rowCount()).arg(table_.rows.size()));
}

bool TLakesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && grid_->currentIndex().isValid()) {
            OpenLake(grid_->currentIndex().row());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TLakesForm::showMessage(const std::string& message)
{
    if (!message.empty()) seams_.messages->DisplayErrorDlg(this, ToQt(message));
}

void TLakesForm::OpenLake(int gridRow)
{
    if (gridRow < 0 || gridRow >= model_->rowCount()) return;
    const LakeRow& row = table_.rows[model_->view()[static_cast<std::size_t>(gridRow)]];
    emit lakeOpened(row.sheet, !row.notSampled.empty());
}

void TLakesForm::CopyClick()
{
    std::set<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) rows.insert(index.row());
    if (rows.empty() && grid_->currentIndex().isValid()) rows.insert(grid_->currentIndex().row());
    if (rows.empty()) return;
    std::vector<std::size_t> selected;
    for (const int row : rows) selected.push_back(model_->view()[static_cast<std::size_t>(row)]);
    QGuiApplication::clipboard()->setText(ToQt(LakesCopyText(table_.rows, selected, model_->columns(), separators_)));
}

void TLakesForm::SaveResultsClick()
{
    const std::optional<QString> path = seams_.fileDialogs->GetSaveResultsName(this, resultsFileName_);
    if (!path) return;
    resultsFileName_ = *path;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result saved =
        SaveLakesResults(*bytes_, table_.displayName, options_, QFile::encodeName(*path).toStdString());
    QApplication::restoreOverrideCursor();
    showMessage(saved.Error());
}

void TLakesForm::SavePictureClick()
{
    const std::optional<QString> path = seams_.fileDialogs->GetSavePictureName(this, pictureFileName_);
    if (!path) return;
    const SavedPicture saved = SaveLakesSummaryPicture(summary_, *path);
    pictureFileName_ = saved.path;
    showMessage(saved.error);
}

void TLakesForm::PrintSummaryClick()
{
    if (!seams_.printer || seams_.printDialogs == nullptr) return;
    QPrinter& printer = seams_.printer();
    if (!seams_.printDialogs->ExecPrintDialog(printer, this)) return;
    PagedPrinterJob job(printer);
    showMessage(PrintLakesSummary(MakeLakesReport(table_, model_->view(), fileName_, separators_), job).message);
}
