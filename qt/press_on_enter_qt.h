// Enter and the keypad's Enter on a focused push button press it, as Space
// does: one key handling for the tool bar and for every dialog's buttons.
// It is not Qt's autoDefault, which in a dialog also lets Enter in a value
// box press the autoDefault button that last had the focus; with this, Enter
// elsewhere in a dialog still presses only its default button, if it has one.
#pragma once

class QPushButton;

namespace vorande {

// Turns the button's autoDefault off and has Enter on it press it.
void PressOnEnter(QPushButton* button);

}  // namespace vorande
