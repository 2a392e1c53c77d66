#pragma once

// One of the game's windows as an in-page window: a frame with its caption
// bar (and the game window's menu bar) measured as the game measures its
// frames, and the client area: one canvas for everything drawn, with the
// windowed controls as real DOM controls over it. It repaints only what the
// game reports as changed, and hands clicks, hints and popup menus to the
// window's model through the event loop.

#include "toolkit/Form.h"
#include "web/Browser.h"
#include "web/CanvasPainter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bamso::web {

class MenuBar;
class SceneAccess;
class TouchInput;
class WebPlatform;

// What the frame of a window offers, as its form asks for it, in the page's terms.
struct WindowLook {
    bool closeBox = true;
    // The pointer's shape over the window's bare surface (a CSS cursor).
    const char* surfaceCursor = "default";
};
WindowLook windowLookFor(const kit::Form& form);

class FormPage : public kit::FormObserver {
public:
    FormPage(kit::Form& form, WebPlatform& platform);
    ~FormPage() override;
    FormPage(const FormPage&) = delete;
    FormPage& operator=(const FormPage&) = delete;

    kit::Form& form() const { return form_; }
    val root() const { return root_; }
    MenuBar* menuBar() const { return menuBar_.get(); }
    bool isGameWindow() const { return form_.placement() == kit::Placement::OverWorkArea; }

    // A key of the game itself (not of a menu, box or text): true if it played.
    bool playKey(const val& event);

    void show();
    void hide();
    void setZ(int z);
    // The control holding the form's focus takes the keyboard's, or else the window.
    void focus();
    // Draws what changed since the last time.
    void paint();
    // The screen's pixel density changed, or the window's size: a new canvas.
    void refit();
    // Artwork has come: the window and its buttons' glyphs are drawn afresh.
    void refreshPictures();
    // Rectangles painted since the page started.
    static long paintedRects() { return paintedRects_; }

    void invalidated(const kit::Rect& r) override;
    void elementChanged(kit::Element& e) override;
    void menuItemChanged(kit::MenuItem& item) override;
    void geometryChanged() override;

private:
    void buildFrame();
    void addControl(kit::Element& element, val parent);
    // The labels' texts, drawn on the canvas, are also told in hidden text
    // that screen readers read (the game window's news as it changes).
    void addLabelTexts();
    void syncLabelText(const kit::Element& element);
    void syncControl(kit::Element& element);
    kit::Point clientPoint(const val& event) const;
    // The pointer at a point of the work area: the hint there, in a moment.
    void queueHover(kit::Point at);
    void hover(kit::Point p);
    void pointerDown(val event);
    // A left (0) or right (2) click at a point of the work area.
    void press(int button, kit::Point at);
    void addTouch();
    // Pixels of the work area the game window's frame reaches above the
    // window: its menu bar made tall enough for a finger.
    int frameGrowth() const;
    void dragCaption(val event);

    kit::Form& form_;
    WebPlatform& platform_;
    CanvasPainter painter_;
    WindowLook look_;
    val root_;
    val client_;
    val canvas_;
    val context_ = val::undefined();
    std::unique_ptr<MenuBar> menuBar_;
    // The game window's scene for the keyboard and screen readers.
    std::unique_ptr<SceneAccess> access_;
    val news_ = val::undefined();
    std::unique_ptr<TouchInput> touch_;
    std::map<kit::Element*, val, std::less<>> controls_;
    std::map<const kit::Element*, val> labelTexts_;
    std::vector<int> listeners_;
    std::vector<kit::Rect> dirty_;
    double ratio_ = 1.0;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    // Hovering: the element under the pointer and the tooltip waiting for it.
    const kit::Element* hovered_ = nullptr;
    bool hoverQueued_ = false;
    kit::Point hoverAt_;
    // Dragging by the caption: where the press was, relative to the window.
    bool dragging_ = false;
    kit::Point dragOffset_;
    static inline long paintedRects_ = 0;
    static inline double paintedPixels_ = 0;
};

} // namespace bamso::web
