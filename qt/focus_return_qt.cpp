#include "qt/focus_return_qt.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vorande {

namespace {

constexpr char kOpener[] = "vorandeOpener";
constexpr char kOpenerNamed[] = "vorandeOpenerNamed";

// A window whose closing hands the keyboard on: dialogs and ordinary
// windows, not menus, drop-down lists or tool tips, which Qt returns itself.
bool HandsFocusBack(const QWidget* widget)
{
    if (!widget->isWindow()) return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

QWidget* OpenerOf(const QWidget* window) { return window->property(kOpener).value<QPointer<QWidget>>().data(); }

class FocusReturn : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate) return false;
        if (!watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!HandsFocusBack(window)) return false;
        if (type == QEvent::WindowActivate)
            lastActive_ = window;
        else if (type == QEvent::Show)
            Shown(window);
        else
            Hidden(window);
        return false;
    }

private:
    void Shown(QWidget* window)
    {
        ++shows_;
        if (window->property(kOpenerNamed).toBool()) return;
        // The window that last had the keyboard opened it; the window of a
        // modal dialog or of its parent where none had.
        QWidget* opener = lastActive_.data();
        if (opener == window || (opener != nullptr && !opener->isVisible())) opener = nullptr;
        if (opener == nullptr) opener = QApplication::activeModalWidget();
        if ((opener == nullptr || opener == window) && window->parentWidget() != nullptr)
            opener = window->parentWidget()->window();
        if (opener == window) opener = nullptr;
        window->setProperty(kOpener, QVariant::fromValue(QPointer<QWidget>(opener)));
    }

    void Hidden(QWidget* window)
    {
        // A window closing in the background leaves the keyboard where it is.
        if (lastActive_ != nullptr && lastActive_ != window && lastActive_->isVisible()) return;
        QTimer::singleShot(0, this, [this, start = QPointer<QWidget>(OpenerOf(window)), shows = shows_] {
            // A window shown since (a message, another dialog) keeps it.
            if (shows != shows_) return;
            // The first opener up the chain that still shows takes it.
            QWidget* opener = start.data();
            for (int depth = 0; opener != nullptr && !opener->isVisible() && depth < 16; ++depth)
                opener = OpenerOf(opener);
            if (opener != nullptr && opener->isVisible()) opener->activateWindow();
        });
    }

    QPointer<QWidget> lastActive_;
    quint64 shows_ = 0;
};

}  // namespace

void ReturnFocusToOpeners()
{
    static QPointer<FocusReturn> watch;
    if (watch != nullptr || qApp == nullptr) return;
    watch = new FocusReturn(qApp);
    qApp->installEventFilter(watch);
}

void SetOpener(QWidget* window, QWidget* opener)
{
    ReturnFocusToOpeners();
    window->setProperty(kOpenerNamed, true);
    window->setProperty(kOpener, QVariant::fromValue(QPointer<QWidget>(opener)));
}

}  // namespace vorande
