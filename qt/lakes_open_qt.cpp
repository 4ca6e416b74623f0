#include "qt/lakes_open_qt.h"

#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "qt/widget_kit_qt.h"

namespace vorande {

namespace {

// A short table opens without a progress bar flashing up.
constexpr int kProgressShownAfterMs = 400;
constexpr int kProgressStepMs = 100;
constexpr int kProgressSteps = 1000;

}  // namespace

LakesTableOpener::LakesTableOpener(QWidget* parent, const std::string& path, const LakesGoal& goal,
                                   MessageSink& messages, Take take)
    : QObject(parent), path_(path), goal_(goal), messages_(messages), take_(std::move(take)), parent_(parent)
{
    outcome_ = std::make_unique<Outcome>();
    start(parent);
}

LakesTableOpener::LakesTableOpener(QWidget* parent, const std::string& path, std::shared_ptr<const std::string> bytes,
                                   const LakesGoal& goal, const std::optional<std::string>& sheet,
                                   MessageSink& messages, Take take)
    : QObject(parent),
      path_(path),
      goal_(goal),
      sheet_(sheet),
      messages_(messages),
      take_(std::move(take)),
      parent_(parent)
{
    outcome_ = std::make_unique<Outcome>();
    outcome_->bytes = std::move(bytes);
    start(parent);
}

void LakesTableOpener::start(QWidget* parent)
{
    setObjectName(QStringLiteral("LakesTableOpener"));
    dialog_ = new QProgressDialog(QStringLiteral("Screening the lakes of %1...").arg(ToQt(path_)),
                                  QStringLiteral("Cancel"), 0, 0, parent);
    dialog_->setObjectName(QStringLiteral("LakesProgress"));
    dialog_->setWindowTitle(outcome_->bytes ? QStringLiteral("Screen Again") : QStringLiteral("Open Lakes Table"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(kProgressShownAfterMs);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    connect(dialog_, &QProgressDialog::canceled, this, [this] {
        progress_.cancel = true;
        dialog_->setLabelText(QStringLiteral("Cancelling..."));
    });
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &LakesTableOpener::showProgress);
    timer_->start(kProgressStepMs);
    dialog_->setValue(0);

    // The worker fills the outcome, then asks the window's thread to show
    // it; the window's thread reads it only once the worker has ended. The
    // bytes of a table read before are shared, never changed.
    worker_ = std::thread([this] {
        Outcome& outcome = *outcome_;
        if (!outcome.bytes) {
            Expected<std::string> read = ReadTableFile(path_);
            if (!read) outcome.problem = read.Error();
            outcome.bytes = std::make_shared<std::string>(read ? std::move(*read) : std::string());
        }
        if (outcome.problem.empty()) {
            if (Expected<TableOptions> options = LakesTableOptions(path_, goal_, sheet_); !options) {
                outcome.problem = options.Error();
            } else {
                outcome.options = std::move(*options);
                progress_.rowsExpected = ExpectedTableRows(*outcome.bytes);
                outcome.table = ScreenLakesForWindow(*outcome.bytes, path_, outcome.options, goal_, &progress_);
            }
        }
        QMetaObject::invokeMethod(this, &LakesTableOpener::screened, Qt::QueuedConnection);
    });
}

LakesTableOpener::~LakesTableOpener()
{
    progress_.cancel = true;
    if (worker_.joinable()) worker_.join();
}

void LakesTableOpener::showProgress()
{
    const std::size_t expected = progress_.rowsExpected;
    if (progress_.cancel) return;
    // A workbook's rows cannot be told beforehand: a busy bar, shown as late
    // as a counted one would be.
    if (++ticks_ * kProgressStepMs >= kProgressShownAfterMs && !dialog_->isVisible()) dialog_->show();
    if (expected == 0) return;
    if (dialog_->maximum() != kProgressSteps) dialog_->setMaximum(kProgressSteps);
    const std::size_t done = std::min(progress_.rowsDone.load(), expected);
    dialog_->setValue(static_cast<int>(done * kProgressSteps / expected));
}

void LakesTableOpener::screened()
{
    if (worker_.joinable()) worker_.join();
    timer_->stop();
    dialog_->hide();
    dialog_->deleteLater();
    dialog_ = nullptr;
    done_ = true;
    Outcome& outcome = *outcome_;
    QWidget* parent = parent_.data();
    bool taken = false;
    if (!outcome.problem.empty()) {
        messages_.DisplayErrorDlg(parent, ToQt(outcome.problem));
    } else if (outcome.table.cancelled) {
        // Nothing of a cancelled screening is kept.
    } else if (!outcome.table.read) {
        messages_.DisplayErrorDlg(parent, ToQt(outcome.table.notices));
    } else {
        take_({std::move(outcome.table), std::move(outcome.bytes), std::move(outcome.options)});
        taken = true;
    }
    outcome_.reset();
    emit finished(taken);
}

}  // namespace vorande
