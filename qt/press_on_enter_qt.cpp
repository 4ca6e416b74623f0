#include "qt/press_on_enter_qt.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vorande {

namespace {

class EnterPresses : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        if (button->isEnabled()) button->click();
        return true;
    }
};

}  // namespace

void PressOnEnter(QPushButton* button)
{
    button->setAutoDefault(false);
    button->installEventFilter(new EnterPresses(button));
}

}  // namespace vorande
