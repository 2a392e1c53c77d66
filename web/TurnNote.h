#pragma once

// On a phone or tablet held upright the game shows small, between bars (the
// rules want a landscape screen). A note in the lower bar says once that
// turning the device gives a bigger picture; it goes when the device is
// turned or the note is touched, and does not come back.

#include "web/Browser.h"
#include "web/Letterbox.h"

namespace bamso::web {

class TurnNote {
public:
    TurnNote();
    ~TurnNote();
    TurnNote(const TurnNote&) = delete;
    TurnNote& operator=(const TurnNote&) = delete;

    // The viewport now, in CSS pixels, and how the game sits in it.
    void update(int viewportWidth, int viewportHeight, const Fit& fit, bool touchScreen);

private:
    void dismiss();

    val node_;
    int listener_ = 0;
    bool shown_ = false;
    bool done_ = false;
};

} // namespace bamso::web
