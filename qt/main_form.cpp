// TMainForm's construction (the parts built now or after the splash), and
// its frame: closing, restoring from maximised, resizing, a dropped file.
#include "qt/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <utility>

#include "qt/main_form_style.h"
#include "qt/print_qt.h"
#include "qt/widget_kit_qt.h"
#include "ui/file_commands.h"

using namespace vorande;

TMainForm::TMainForm(QWidget* parent, Build build) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("KELMORIS"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setCentralWidget(new QWidget(this));
    centralWidget()->setFont(CaptionFont());
    defaultPrintDialogs_ = std::make_unique<PrintDialogs>();
    printDialogs_ = defaultPrintDialogs_.get();

    const QLocale locale;
    state_.separators = Separators{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};

    setAcceptDrops(true);
    createToolBar();
    createMenus();
    if (build == Build::Everything)
        createContents();
    else
        contentsPending_ = true;
    resize(641, 430);
}

void TMainForm::createContents()
{
    createInputGroups();
    createNotebook();
    createTabOrder();
    leaveDropsToTheWindow();
    ApplyToolTips(this);
    // FormCreate: Calculated is false and the grids carry their headings,
    // both already true of a fresh state.
    RefreshFromState();
}

TMainForm::~TMainForm() = default;

void TMainForm::EnsurePagesBuilt()
{
    if (contentsPending_) {
        contentsPending_ = false;
        createContents();
        // Made after the window was shown, they show with it.
        for (QWidget* child : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
    }
    if (pendingPages_.empty()) return;
    const auto pending = std::exchange(pendingPages_, {});
    for (const auto& [page, build] : pending) {
        (this->*build)(page);
        // Made after the notebook was shown, they show with their page.
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
    }
    createTabOrder();
    leaveDropsToTheWindow();
    ApplyToolTips(this);
    RefreshFromState();
}

void TMainForm::leaveDropsToTheWindow()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setAcceptDrops(false);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    const bool files =
        !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    if (files) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(ToStd(url.toLocalFile()));
    if (paths.empty()) return;
    event->acceptProposedAction();
    const DropOutcome dropped = DropFiles(state_, paths);
    if (dropped.opened) {
        finishCommand(dropped.outcome, true);
    } else if (!dropped.lakesTable.empty()) {
        OpenLakesTable(ToQt(dropped.lakesTable), DialogGoal());
    } else {
        showMessage(dropped.outcome.message);
    }
}

void TMainForm::createTabOrder()
{
    // Entry boxes and buttons only; the drop-downs and the notebook are left out.
    for (std::size_t i = 1; i < tabOrder_.size(); ++i) setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

// ---- the frame --------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event)
{
    // The application ends at once: no question, nothing saved.
    event->accept();
    QCoreApplication::quit();
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Restored from maximised, the window returns to the size it was given
    // before; its frame, known only now, must fit on the screen as well.
    if (event->type() == QEvent::WindowStateChange &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized) &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, &TMainForm::FitOnScreen);
}

void TMainForm::FitOnScreen()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) return;
    const QRect available = shownOn->availableGeometry();
    const QRect frame = frameGeometry();
    if (available.contains(frame)) return;
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QSize room = available.marginsRemoved(margins).size();
    const QSize size = client.size().boundedTo(room);
    // The frame's top-left corner inside the screen, so the title bar shows.
    const int x = std::clamp(frame.left(), available.left(),
                             available.right() + 1 - (size.width() + margins.left() + margins.right()));
    const int y = std::clamp(frame.top(), available.top(),
                             available.bottom() + 1 - (size.height() + margins.top() + margins.bottom()));
    resize(size);
    move(x, y);
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    toolBar_->setGeometry(0, 0, centralWidget()->width(), 41);
}
