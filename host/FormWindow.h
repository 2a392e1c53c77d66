#pragma once

// What the platform asks of the Qt window behind one of the game's windows.

#include "host/FormView.h"

class QWidget;

namespace bamso::host {

class FormWindow {
public:
    virtual ~FormWindow() = default;
    virtual QWidget& widget() = 0;
    virtual FormView& view() = 0;
    // Places the window as its kind of window is placed, shows it, brings it
    // to the front and activates it.
    virtual void showForm() = 0;
    virtual void hideForm() = 0;
};

} // namespace bamso::host
