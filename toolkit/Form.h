#pragma once

#include "Application.h"
#include "Button.h"
#include "Image.h"
#include "Label.h"
#include "Memo.h"
#include "Menu.h"
#include "Panel.h"
#include "Shape.h"
#include "Timer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bamso::kit {

class MenuItem;

// The fixed frame a window is measured with on every platform: outer size is
// the client size plus the frame, and the client area starts at an offset.
struct FrameMetrics {
    int clientLeft = 3;
    int clientTop = 41;
    int extraWidth = 6;
    int extraHeight = 44;
};
inline constexpr FrameMetrics mainWindowFrame{3, 41, 6, 44};
inline constexpr FrameMetrics dialogFrame{3, 22, 6, 25};

// Told about every change a host has to show.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    // A rectangle of the client area needs repainting.
    virtual void invalidated(const Rect&) {}
    // A windowed control (or a label or picture on a panel) changed.
    virtual void elementChanged(Element&) {}
    virtual void menuItemChanged(MenuItem&) {}
    // The window's own geometry changed.
    virtual void geometryChanged() {}
};

enum class Key { F1, Enter, Space, Escape };

// What a window's frame offers. The game window's has a system menu and a
// minimise box beside its close box; a dialog frame has a title and at most a
// close box.
enum class FrameStyle { Main, Dialog };
// The pointer's shape over a window's bare surface.
enum class PointerShape { Arrow, Cross };

// Where a window appears when it is shown.
enum class Placement {
    OverWorkArea,      // covers the screen's work area, always
    CentredFirstTime,  // centred over the work area the first time, then where it was left
    AsDesigned,        // at its designed place, then where it was left
};

// A window: its elements in creation order, its graphic elements in drawing
// order, its menus and timers, and the routing of input to them.
class Form {
public:
    Form(Application& app, std::string name, std::string caption, FrameMetrics frame, int clientWidth,
         int clientHeight);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& app() const { return app_; }
    Platform& platform() const { return app_.platform(); }
    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    const FrameMetrics& frame() const { return frame_; }
    // Where the player is on this window, in a few words ("Park, chamber
    // below"), told to screen readers whenever it changes; empty for a window
    // that is one place only.
    virtual std::string placeName() const { return {}; }
    // Where a left click on the window's own surface goes to reach the object
    // (client coordinates): the keyboard's way of walking up to it. By
    // default the object's middle.
    virtual Point approachPoint(const Element& object) const;

    // Outer geometry on the screen (frame, title and menu bar included).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int clientWidth() const { return width_ - frame_.extraWidth; }
    int clientHeight() const { return height_ - frame_.extraHeight; }
    Point clientOrigin() const { return {left_ + frame_.clientLeft, top_ + frame_.clientTop}; }
    void setPosition(int left, int top);
    // A new outer size: bottom-aligned panels follow, then the resize handler runs
    // if the size changed.
    void setOuterSize(int width, int height);
    void setClientSize(int width, int height)
    {
        setOuterSize(width + frame_.extraWidth, height + frame_.extraHeight);
    }
    // Put the window over a work area: outer place and size are the area's.
    void placeOver(const Rect& workArea);
    // Centre the window over a work area (truncating).
    void centreOver(const Rect& workArea);

    Colour colour() const { return colour_; }
    int helpContext() const { return helpContext_; }
    Placement placement() const { return placement_; }
    FrameStyle frameStyle() const { return frameStyle_; }
    bool hasCloseBox() const { return closeBox_; }
    PointerShape surfacePointer() const { return surfacePointer_; }

    bool visible() const { return visible_; }
    bool active() const { return app_.activeForm() == this; }
    bool everShown() const { return everShown_; }
    // Show makes the window visible, brings it to the front and activates it.
    void show();
    void hide();
    // The close box: the main window ends the program, any other only hides.
    void close();
    // The platform reports what it did to the window.
    void markShown();
    void markHidden();

    // Handlers of the window itself.
    std::function<void()> onActivate;
    std::function<void()> onResize;
    std::function<void()> onClick;

    // Elements and menus by name (for the driver and the host).
    Element* element(const std::string& name) const;
    MenuItem* menuItem(const std::string& name) const;
    Timer* timer(const std::string& name) const;
    const std::vector<Element*>& elements() const { return elements_; }
    const std::vector<Timer*>& timers() const { return timers_; }
    const std::vector<Menu*>& menus() const { return menus_; }
    Menu* mainMenu() const { return mainMenu_; }
    // Graphic elements placed on the window itself, bottom first.
    const std::vector<Element*>& drawingOrder() const { return drawingOrder_; }
    // Windowed controls placed on the window itself, bottom first.
    std::vector<Element*> windowedControls() const;
    // Graphic elements on a panel, bottom first (their creation order).
    std::vector<Element*> graphicChildren(const Panel& panel) const;

    // Input routing. Points are in client coordinates.
    Element* elementAt(Point p) const;
    void leftClick(Point p);
    // A click on the window's own surface, whatever lies at the pointer: how
    // a key walks Bamso to an object, which swallows a left click itself.
    void surfaceClick();
    // Runs the popup handler of the menu belonging there and returns the menu to
    // open, or null where no menu belongs.
    Menu* rightClick(Point p);
    // The same for a right click on the element itself, wherever it lies:
    // a key opens the menu of the object it is on even while Bamso stands
    // over it.
    Menu* menuOf(const Element& e);
    std::string hintAt(Point p) const;
    void keyPress(Key key);
    // The control holding the keyboard focus: Enter and Space press it when it
    // is a button; a text box keeps them for its text.
    Element* focusedControl() const { return focus_; }
    void setFocus(Element* control) { focus_ = control; }

    void setObserver(FormObserver* observer) { observer_ = observer; }
    FormObserver* observer() const { return observer_; }

    // Internal notifications from elements, menu items and timers.
    void invalidate(const Rect& r);
    void elementChanged(Element& e);
    void menuItemChanged(MenuItem& item);
    void registerMenuItem(MenuItem& item);

protected:
    template <class T, class... Args>
    T& make(Args&&... args)
    {
        auto owned = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *owned;
        adopt(std::move(owned));
        return ref;
    }
    Menu& makeMenu(std::string name, Menu::Kind kind);
    Timer& makeTimer(std::string name, int interval);
    void setDrawingOrder(std::vector<Element*> order) { drawingOrder_ = std::move(order); }
    void setColour(Colour c) { colour_ = c; }
    void setHelpContext(int context) { helpContext_ = context; }
    void setPlacement(Placement p) { placement_ = p; }
    void setFrameStyle(FrameStyle style) { frameStyle_ = style; }
    void setCloseBox(bool on) { closeBox_ = on; }
    void setSurfacePointer(PointerShape shape) { surfacePointer_ = shape; }
    void setMainMenu(Menu& menu) { mainMenu_ = &menu; }

private:
    void adopt(std::unique_ptr<Element> element);
    void realignPanels();

    Application& app_;
    std::string name_;
    std::string caption_;
    FrameMetrics frame_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    Colour colour_ = colours::buttonFace;
    int helpContext_ = 0;
    Placement placement_ = Placement::AsDesigned;
    FrameStyle frameStyle_ = FrameStyle::Dialog;
    bool closeBox_ = true;
    PointerShape surfacePointer_ = PointerShape::Arrow;
    bool visible_ = false;
    bool everShown_ = false;
    Element* focus_ = nullptr;
    FormObserver* observer_ = nullptr;

    std::vector<std::unique_ptr<Element>> owned_;
    std::vector<Element*> elements_;
    std::vector<Element*> drawingOrder_;
    std::map<std::string, Element*, std::less<>> byName_;
    std::vector<std::unique_ptr<Menu>> ownedMenus_;
    std::vector<Menu*> menus_;
    Menu* mainMenu_ = nullptr;
    std::map<std::string, MenuItem*, std::less<>> itemsByName_;
    std::vector<std::unique_ptr<Timer>> ownedTimers_;
    std::vector<Timer*> timers_;
};

} // namespace bamso::kit
