/*
 * Holds a window's geometry, elements, menus and timers, and routes input to them. The form owns
 * all it makes and keeps creation-order lists and name maps for lookup. Clicks, right clicks and
 * hints all start from elementAt, which tries windowed controls before graphic elements. Handlers
 * run through the application's dispatch, so an error in one becomes a deferred error box.
 */
#include "Form.h"

namespace bamso::kit {

namespace {
// One counter serves every form in the program, so timer orders rise in creation order across
// forms, not just within one.
int nextTimerOrder = 0;

Element* hitInPanel(const Panel& panel, Point p, const std::vector<Element*>& graphics);
} // namespace

Form::Form(Application& app, std::string name, std::string caption, FrameMetrics frame, int clientWidth,
           int clientHeight)
    : app_(app), name_(std::move(name)), caption_(std::move(caption)), frame_(frame),
      width_(clientWidth + frame.extraWidth), height_(clientHeight + frame.extraHeight)
{
    // The form joins the application's list here and leaves it in the destructor, so the first
    // form still alive counts as the main window.
    app_.addForm(*this);
}

Form::~Form()
{
    app_.removeForm(*this);
}

void Form::setPosition(int left, int top)
{
    if (left == left_ && top == top_)
        return;
    left_ = left;
    top_ = top;
    if (observer_)
        observer_->geometryChanged();
}

void Form::setOuterSize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    // Top-level panels are realigned before the observer hears of the new size and repaints the
    // whole client area; onResize runs last, on a settled layout.
    realignPanels();
    if (observer_) {
        observer_->geometryChanged();
        observer_->invalidated({0, 0, clientWidth(), clientHeight()});
    }
    if (onResize)
        app_.dispatch(onResize);
}

void Form::placeOver(const Rect& workArea)
{
    setPosition(workArea.left, workArea.top);
    setOuterSize(workArea.width, workArea.height);
}

void Form::centreOver(const Rect& workArea)
{
    // This centres the outer size: a 400 × 300 form over {0, 0, 800, 600} lands at (200, 150), and
    // a larger form gets negative offsets.
    setPosition(workArea.left + (workArea.width - width_) / 2, workArea.top + (workArea.height - height_) / 2);
}

void Form::realignPanels()
{
    for (Element* e : elements_)
        if (e->kind() == ElementKind::Panel && !e->parent())
            static_cast<Panel*>(e)->realign(clientWidth(), clientHeight());
}

void Form::show()
{
    platform().showWindow(*this);
}

void Form::hide()
{
    platform().hideWindow(*this);
}

void Form::close()
{
    // Closing the first live form ends the program; any other form is only hidden.
    if (app_.mainForm() == this)
        app_.terminate();
    else
        hide();
}

void Form::markShown()
{
    visible_ = true;
    everShown_ = true;
}

void Form::markHidden()
{
    visible_ = false;
}

Element* Form::element(const std::string& name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

MenuItem* Form::menuItem(const std::string& name) const
{
    auto it = itemsByName_.find(name);
    return it == itemsByName_.end() ? nullptr : it->second;
}

Timer* Form::timer(const std::string& name) const
{
    for (Timer* t : timers_)
        if (t->name() == name)
            return t;
    return nullptr;
}

std::vector<Element*> Form::windowedControls() const
{
    std::vector<Element*> out;
    for (Element* e : elements_)
        if (!e->parent() && e->isWindowed())
            out.push_back(e);
    return out;
}

std::vector<Element*> Form::graphicChildren(const Panel& panel) const
{
    std::vector<Element*> out;
    for (Element* e : panel.children())
        if (!e->isWindowed())
            out.push_back(e);
    return out;
}

namespace {
Element* hitInPanel(const Panel& panel, Point p, const std::vector<Element*>& graphics)
{
    // p arrives in form client coordinates, but children's bounds are relative to the panel, so p
    // is made local once here.
    const Point local{p.x - panel.clientBounds().left, p.y - panel.clientBounds().top};
    const auto& kids = panel.children();
    // Windowed children cover graphic ones, so they are tried first, the last child topmost; a
    // windowed panel is searched in turn.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Element* e = *it;
        if (!e->isWindowed() || !e->showing() || !e->bounds().contains(local))
            continue;
        if (e->kind() == ElementKind::Panel) {
            const auto& panelKids = static_cast<Panel*>(e)->children();
            std::vector<Element*> innerGraphics;
            for (Element* k : panelKids)
                if (!k->isWindowed())
                    innerGraphics.push_back(k);
            return hitInPanel(*static_cast<Panel*>(e), p, innerGraphics);
        }
        return e;
    }
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->showing() && (*it)->bounds().contains(local))
            return *it;
    // A point on the panel but on none of its showing children hits the panel itself.
    return const_cast<Panel*>(&panel);
}
} // namespace

Element* Form::elementAt(Point p) const
{
    // Top-level windowed controls come first, the last made on top, then graphic elements from the
    // end of the drawing order; an element absent from that order is never hit.
    const auto controls = windowedControls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Element* e = *it;
        if (!e->showing() || !e->bounds().contains(p))
            continue;
        if (e->kind() == ElementKind::Panel) {
            auto* panel = static_cast<Panel*>(e);
            return hitInPanel(*panel, p, graphicChildren(*panel));
        }
        return e;
    }
    for (auto it = drawingOrder_.rbegin(); it != drawingOrder_.rend(); ++it)
        if ((*it)->showing() && (*it)->bounds().contains(p))
            return *it;
    return nullptr;
}

void Form::leftClick(Point p)
{
    Element* e = elementAt(p);
    if (!e) {
        // A click on no element goes to the form's own click handler.
        if (onClick)
            app_.dispatch(onClick);
        return;
    }
    e->click();
}

void Form::surfaceClick()
{
    if (onClick)
        app_.dispatch(onClick);
}

Menu* Form::rightClick(Point p)
{
    Element* e = elementAt(p);
    return e ? menuOf(*e) : nullptr;
}

Menu* Form::menuOf(const Element& element)
{
    Menu* menu = nullptr;
    // The nearest popup menu up the parent chain wins; its onPopup handler runs before the menu is
    // returned, so items can change first.
    for (const Element* e = &element; e && !menu; e = e->parent())
        menu = e->popupMenu();
    if (menu && menu->onPopup)
        app_.dispatch(menu->onPopup);
    return menu;
}

Point Form::approachPoint(const Element& object) const
{
    const Rect b = object.clientBounds();
    // This is the centre of the box with halves rounded down: {20, 20, 30, 40} gives (35, 40).
    return {b.left + b.width / 2, b.top + b.height / 2};
}

std::string Form::hintAt(Point p) const
{
    const Element* e = elementAt(p);
    return e ? e->effectiveHint() : std::string{};
}

void Form::keyPress(Key key)
{
    switch (key) {
    case Key::F1:
        if (helpContext_ != 0)
            app_.dispatch([this] { app_.helpCommand(help::Context, helpContext_); });
        break;
    case Key::Enter:
    case Key::Space:
        // Only a focused button reacts, and only while showing; press itself still refuses a
        // disabled one.
        if (auto* button = dynamic_cast<Button*>(focus_); button && button->showing())
            button->press();
        break;
    case Key::Escape:
        break;
    }
}

void Form::invalidate(const Rect& r)
{
    // Empty rectangles, such as a hidden element's painted area, are not forwarded.
    if (observer_ && !r.empty())
        observer_->invalidated(r);
}

void Form::elementChanged(Element& e)
{
    if (observer_)
        observer_->elementChanged(e);
}

void Form::menuItemChanged(MenuItem& item)
{
    if (observer_)
        observer_->menuItemChanged(item);
}

void Form::registerMenuItem(MenuItem& item)
{
    itemsByName_[item.name()] = &item;
}

Menu& Form::makeMenu(std::string name, Menu::Kind kind)
{
    // menus_ and timers_ point at the owned objects in creation order.
    ownedMenus_.push_back(std::make_unique<Menu>(*this, std::move(name), kind));
    menus_.push_back(ownedMenus_.back().get());
    return *ownedMenus_.back();
}

Timer& Form::makeTimer(std::string name, int interval)
{
    ownedTimers_.push_back(std::make_unique<Timer>(*this, std::move(name), interval, nextTimerOrder++));
    timers_.push_back(ownedTimers_.back().get());
    return *ownedTimers_.back();
}

void Form::adopt(std::unique_ptr<Element> element)
{
    Element* e = element.get();
    owned_.push_back(std::move(element));
    elements_.push_back(e);
    // A repeated name maps to the last element adopted, while elements_ keeps both.
    byName_[e->name()] = e;
    // A child is also listed with its parent panel, which is where hitInPanel looks for it.
    if (e->parent())
        e->parent()->adopt(*e);
}

} // namespace bamso::kit
