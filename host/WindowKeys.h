#pragma once

// What every window of the game does with its keys and its focus.

#include "toolkit/Form.h"

class QWidget;

namespace bamso::host {

class FormView;

// F1 asks for the window's help topic; Alt+F4 closes the window the game's
// way (hiding an information window, ending the program for the main one).
void installWindowKeys(QWidget& window, kit::Form& form);
// The control the game keeps the focus on gets the real keyboard focus.
void focusModelControl(FormView& view, const kit::Form& form);

} // namespace bamso::host
