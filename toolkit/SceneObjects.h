#pragma once

// The things on a window's surface a player can act on without a pointer, in
// the order a reader's eye meets them. Keyboard play walks through them and
// screen readers name them; every host reads this one list, so that what a
// keyboard can reach is what a mouse can.

#include "Geometry.h"

#include <string>
#include <vector>

namespace bamso::kit {

class Element;
class Form;

struct SceneObject {
    const Element* element = nullptr;
    // What a player is told: the element's hint, or its plain name without one.
    std::string name;
    // Its box in client coordinates, cut to the window's client area.
    Rect bounds;
    // A point where a click reaches this very element: the middle of its box
    // unless something drawn over it takes the click there.
    Point centre;
    bool hasMenu = false;
};

// What a player is told an element is: its hint, or its plain name without one.
std::string objectName(const Element& element);

// Objects on the window itself that carry a popup menu, showing and reachable
// by a click somewhere, top to bottom and left to right.
std::vector<SceneObject> sceneObjects(const Form& form);

// What Tab walks through on the window's surface: its objects, and the
// buttons drawn on it (which a pointer presses but the focus never reaches),
// in reading order.
std::vector<SceneObject> keyboardStops(const Form& form);

// The pictures shown on the window's panels (the game's trophies), left to
// right, each named by its hint.
std::vector<SceneObject> panelPictures(const Form& form);

// A text a reader is told: a showing label's words, after its caption for
// readers if it has one.
struct SceneText {
    const Element* element = nullptr;
    std::string text;
    // Its box in client coordinates.
    Rect bounds;
};

// The window's labels that show a text, in reading order.
std::vector<SceneText> sceneTexts(const Form& form);

} // namespace bamso::kit
