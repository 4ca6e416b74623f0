// Open Lakes Table: the table read and screened off the window's thread (the
// screening runs on the core's own crew of threads), with a progress bar
// and a Cancel button; the window stays responsive. A cancelled screening
// leaves nothing behind; a refused table is said in the error box; a
// screened one opens in a lakes window of its own.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <thread>

#include "qt/lakes_form.h"
#include "ui/lakes_table.h"

class QProgressDialog;
class QTimer;
class QWidget;

namespace vorande {

class LakesTableOpener : public QObject {
    Q_OBJECT
public:
    // Starts at once; the progress dialog is the parent's, modal to it.
    LakesTableOpener(QWidget* parent, const std::string& path, const LakesGoal& goal, const Separators& separators,
                     MessageSink& messages);
    // A screening still running is cancelled and waited for.
    ~LakesTableOpener() override;

    QProgressDialog* progress() const { return dialog_; }
    // Whether the screening has ended and its outcome has been shown.
    bool done() const { return done_; }

signals:
    // The table was screened: its window, not yet shown.
    void opened(TLakesForm* window);
    // Every outcome, once it is shown (cancelled too).
    void finished();

private:
    // What the screening's thread hands back.
    struct Outcome {
        std::string problem;  // the file could not be read, or the goal is no goal
        LakesTable table;
        std::string bytes;
        TableOptions options;
    };
    void showProgress();
    void screened();

    std::string path_;
    LakesGoal goal_;
    Separators separators_;
    MessageSink& messages_;
    QPointer<QWidget> parent_;
    LakesProgress progress_;
    std::unique_ptr<Outcome> outcome_;
    std::thread worker_;
    QProgressDialog* dialog_ = nullptr;
    QTimer* timer_ = nullptr;
    int ticks_ = 0;
    bool done_ = false;
};

}  // namespace vorande
