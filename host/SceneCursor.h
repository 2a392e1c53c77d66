#pragma once

// Where the keyboard is in a window's scene: on one of the objects a player
// can act on or a button drawn on the window (the toolkit's keyboard stops,
// in reading order), or on a marker of its own
// that the arrow keys move over the bare scene. A key's click lands on the
// object's centre or on the marker, so whatever a mouse can reach, a
// keyboard can too.

#include "toolkit/Form.h"
#include "toolkit/SceneObjects.h"

#include <optional>
#include <vector>

namespace bamso::host {

class SceneCursor {
public:
    explicit SceneCursor(const kit::Form& form) : form_(form) {}

    // The object the keyboard is on, as it stands now; none when the marker
    // leads or the object no longer shows.
    std::optional<kit::SceneObject> focused() const;
    // Coming in by Tab: the first object (or the last, by Shift+Tab); the
    // marker when the scene has none.
    void enter(bool forward);
    // The next or previous object; false past either end, where the keyboard
    // leaves the scene.
    bool step(bool forward);
    // The marker moves by (dx, dy), starting where the keyboard was; it
    // stays on the window's bare surface or the scene's pictures.
    void moveMarker(int dx, int dy);
    // The marker to the left or right end of the window, at its height.
    void markerToEnd(bool right);
    // The object the keyboard is on while it shows, even where something is
    // drawn over it (Bamso standing on it) and a click would not reach it.
    const kit::Element* held() const;
    // Where a key's click lands.
    kit::Point target() const;
    // The box the focus mark is drawn around: the object's, or the marker's.
    kit::Rect markBox() const;

    // The marker's half size, in window pixels.
    static constexpr int kMarkerReach = 6;

private:
    kit::Point markerOrDefault() const;
    void placeMarker(kit::Point p);

    const kit::Form& form_;
    const kit::Element* object_ = nullptr;
    std::optional<kit::Point> marker_;
};

} // namespace bamso::host
