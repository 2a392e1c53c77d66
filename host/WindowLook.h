#pragma once

// The frame and pointer of each information window, which the window
// descriptions leave to the platform's form settings.

#include "toolkit/Form.h"

#include <Qt>

namespace bamso::host {

struct WindowLook {
    bool closeBox = true;
    Qt::CursorShape surfaceCursor = Qt::ArrowCursor;
};

WindowLook windowLookFor(const kit::Form& form);

} // namespace bamso::host
