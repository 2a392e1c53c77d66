#include "web/TurnNote.h"

#include <string>

namespace bamso::web {

namespace {
// Room the note needs in the bar below the game, in CSS pixels.
constexpr double kRoom = 48;
} // namespace

TurnNote::TurnNote() : node_(createElement("div", "turn-note"))
{
    node_.set("id", std::string("turn-note"));
    setAttribute(node_, "role", "note");
    node_.set("textContent", std::string("Turn the device sideways for a bigger picture."));
    node_.set("hidden", true);
    document()["body"].call<void>("append", node_);
    listener_ = listen(node_, "pointerdown", [this](val) { dismiss(); });
}

TurnNote::~TurnNote()
{
    unlisten(listener_);
    node_.call<void>("remove");
}

void TurnNote::update(int viewportWidth, int viewportHeight, const Fit& fit, bool touchScreen)
{
    if (done_)
        return;
    const bool upright = touchScreen && viewportHeight > viewportWidth;
    if (!upright) {
        // Turned once it had been told: said, and heeded.
        if (shown_)
            dismiss();
        return;
    }
    const double below = fit.top + fit.height * fit.scale;
    if (viewportHeight - below < kRoom)
        return;
    setStyle(node_, "top", std::to_string(below + 8) + "px");
    node_.set("hidden", false);
    shown_ = true;
}

void TurnNote::dismiss()
{
    done_ = true;
    node_.set("hidden", true);
}

} // namespace bamso::web
