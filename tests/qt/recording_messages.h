// The message seam of the window tests: every message the windows would show
// in a box is kept instead, in order.
#pragma once

#include <QStringList>

#include "qt/dialog_seams_qt.h"

namespace vorande {

class RecordingMessages : public MessageSink {
public:
    void DisplayErrorDlg(QWidget*, const QString& message) override { messages.push_back(message); }
    QStringList messages;
};

}  // namespace vorande
