// Open Lakes Table and Screen Again: a table read and screened off the
// window's thread (the screening runs on the core's own crew of threads),
// with a progress bar and a Cancel button; the windows stay responsive. A
// cancelled screening leaves nothing behind; a refused table is said in the
// error box; a screened one is handed to whoever asked for it: a lakes
// window of its own opens, or the lakes window shows it in place of the
// table it had.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "qt/dialog_seams_qt.h"
#include "ui/lakes_table.h"

class QProgressDialog;
class QTimer;
class QWidget;

namespace vorande {

// A table screened: its rows, the bytes it was screened from (Save Results
// screens them again) and the options it was screened with.
struct ScreenedLakes {
    LakesTable table;
    std::shared_ptr<const std::string> bytes;
    TableOptions options;
};

class LakesTableOpener : public QObject {
    Q_OBJECT
public:
    using Take = std::function<void(ScreenedLakes&&)>;
    // Reads the table at path, then screens it at its first sheet for goal.
    // Starts at once; the progress dialog is the parent's, modal to it.
    LakesTableOpener(QWidget* parent, const std::string& path, const LakesGoal& goal, MessageSink& messages, Take take);
    // Screens again the bytes of the table at path, read before, for goal
    // at sheet (none: the first).
    LakesTableOpener(QWidget* parent, const std::string& path, std::shared_ptr<const std::string> bytes,
                     const LakesGoal& goal, const std::optional<std::string>& sheet, MessageSink& messages, Take take);
    // A screening still running is cancelled and waited for.
    ~LakesTableOpener() override;

    QProgressDialog* progress() const { return dialog_; }
    // Whether the screening has ended and its outcome has been shown.
    bool done() const { return done_; }

signals:
    // Every outcome, once it is shown: taken says whether a screened table
    // was handed over (not for a cancelled or refused one).
    void finished(bool taken);

private:
    // What the screening's thread hands back.
    struct Outcome {
        std::string problem;  // the file could not be read, or the goal is no goal
        LakesTable table;
        std::shared_ptr<const std::string> bytes;
        TableOptions options;
    };
    void start(QWidget* parent);
    void showProgress();
    void screened();

    std::string path_;
    LakesGoal goal_;
    std::optional<std::string> sheet_;
    MessageSink& messages_;
    Take take_;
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
