#pragma once

// The game window's scene for the keyboard and for screen readers. The scene
// is drawn on one canvas, which no reader can see into, so each object a
// player can act on gets a real button laid over it, named as the player is
// told (its hint), in reading order: Tab reaches them, Enter walks Bamso to
// one, Shift+F10 or the context-menu key opens its popup menu there, and the
// arrows walk him towards the scene's edges. The trophies are a named list
// and each new place is told in the window's news. The mouse never meets any
// of this: the buttons let the pointer through to the canvas.

#include "toolkit/Form.h"
#include "toolkit/SceneObjects.h"
#include "web/Browser.h"

#include <string>
#include <vector>

namespace bamso::web {

class WebPlatform;

// The rules for focus marks and for text only readers see, added to the page
// once (as a style sheet object: the page allows no inline style).
void installAccessStyles();

class SceneAccess {
public:
    // The layer lies over `canvas` in the window's client area; places are told in `news`.
    SceneAccess(kit::Form& form, WebPlatform& platform, val canvas, val news);
    ~SceneAccess();
    SceneAccess(const SceneAccess&) = delete;
    SceneAccess& operator=(const SceneAccess&) = delete;

    // Reads the scene afresh: buttons come, go and move with their objects.
    void sync();
    // A key pressed in the game window outside menus and boxes; true if it was play.
    bool key(const val& event);

private:
    struct Object {
        const kit::Element* element;
        val node;
        kit::SceneObject seen;
    };
    void addObject(const kit::SceneObject& seen);
    void place(Object& object);
    void syncTrophies();
    // A left click on the scene's own ground at the client point: Bamso walks there.
    void walkTo(kit::Point p);
    void openMenu(const kit::Element* element);
    kit::Point pagePoint(kit::Point client) const;

    kit::Form& form_;
    WebPlatform& platform_;
    val layer_;
    val place_;
    val trophies_;
    std::vector<Object> objects_;
    std::vector<std::string> trophyNames_;
    std::string placeName_;
    // The object that held the focus when it went out of reach.
    const kit::Element* lostElement_ = nullptr;
    std::vector<int> listeners_;
};

} // namespace bamso::web
