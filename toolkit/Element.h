#pragma once

#include "Geometry.h"

#include <functional>
#include <string>

namespace bamso::kit {

class Form;
class Menu;
class Panel;

enum class ElementKind { Image, Shape, Label, Button, Panel, Memo };

// One visual element of a window. Elements are built once from the window's
// description and only ever changed through these operations; every change that
// can alter what is drawn tells the form which rectangles need repainting.
class Element {
public:
    Element(Form& form, std::string name, ElementKind kind, Panel* parent, Rect bounds);
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& name() const { return name_; }
    ElementKind kind() const { return kind_; }
    Form& form() const { return form_; }
    Panel* parent() const { return parent_; }

    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    const Rect& bounds() const { return bounds_; }

    void setLeft(int v) { setBounds({v, bounds_.top, bounds_.width, bounds_.height}); }
    void setTop(int v) { setBounds({bounds_.left, v, bounds_.width, bounds_.height}); }
    virtual void setWidth(int v) { setBounds({bounds_.left, bounds_.top, v, bounds_.height}); }
    virtual void setHeight(int v) { setBounds({bounds_.left, bounds_.top, bounds_.width, v}); }

    bool visible() const { return visible_; }
    void setVisible(bool on);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Visible itself and on a visible parent: only then is it drawn or clicked.
    bool showing() const;

    const std::string& hint() const { return hint_; }
    void setHint(std::string text) { hint_ = std::move(text); }
    bool showHint() const { return showHint_; }
    void setShowHint(bool on) { showHint_ = on; }
    // The text a tooltip shows here: its own hint, or else its nearest parent's.
    std::string effectiveHint() const;
    // What a reader is told the element is when it has no hint (a glyph
    // button says nothing in words); empty for most.
    const std::string& readerName() const { return readerName_; }
    void setReaderName(std::string name) { readerName_ = std::move(name); }

    Menu* popupMenu() const { return popupMenu_; }
    void setPopupMenu(Menu* menu) { popupMenu_ = menu; }

    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool on) { handCursor_ = on; }

    // Left-click handler; an element without one swallows the click.
    std::function<void()> onClick;
    // A left click on the element: a control that can hold the keyboard focus
    // takes it, then the click handler runs.
    virtual void click();
    // Can the element hold the keyboard focus of its window?
    virtual bool takesFocus() const { return false; }

    // Windowed controls (buttons, panels, memos) are real widgets in the host and
    // cover every graphic element of their container.
    virtual bool isWindowed() const { return false; }

    // The element's box in its form's client coordinates.
    Rect clientBounds() const;

protected:
    void setBounds(Rect r);
    // Runs a change, then repaints the area the element covered before and after.
    template <class F>
    void change(F&& f)
    {
        const Rect before = paintedArea();
        f();
        afterChange(before);
    }
    Rect paintedArea() const;

private:
    void afterChange(const Rect& before);

    Form& form_;
    std::string name_;
    ElementKind kind_;
    Panel* parent_;
    Rect bounds_;
    bool visible_ = true;
    std::string hint_;
    std::string readerName_;
    bool showHint_ = false;
    bool handCursor_ = false;
    Menu* popupMenu_ = nullptr;
};

} // namespace bamso::kit
