/*
 * Mirrors one toolkit form as a window on the page: a frame div with caption, optional close box
 * and menu bar, and a client div holding a canvas for the graphic elements, DOM nodes for buttons,
 * memos and panels, and spans and links for the labels' text. The page is the form's observer:
 * element, menu item and geometry changes sync the DOM nodes, and invalidated areas gather as
 * merged dirty rectangles that paint() redraws on the canvas in device pixels. Browser listeners
 * post the game's work to the platform's event loop instead of running it during dispatch. Every
 * listener id is kept so the destructor can remove them.
 */
#include "web/FormPage.h"

#include "toolkit/SceneObjects.h"

#include "web/MenuBar.h"
#include "web/PopupMenu.h"
#include "web/SceneAccess.h"
#include "web/Tooltip.h"
#include "web/TouchInput.h"
#include "web/TouchTarget.h"
#include "web/WebPlatform.h"

#include <algorithm>
#include <cmath>

namespace bamso::web {

namespace {
int devicePixels(int size, double ratio)
{
    // At least one device pixel, rounded: 3 pixels at ratio 1.25 make 4.
    return std::max(1, static_cast<int>(std::lround(size * ratio)));
}

// Rectangles to repaint, merged where they touch, so that a walking step is
// one rectangle and a step plus the news line two.
void addRect(std::vector<kit::Rect>& rects, kit::Rect r)
{
    for (auto it = rects.begin(); it != rects.end();) {
        // Grown by one pixel on each side, so rectangles that only touch edge to edge or corner to
        // corner merge: {0, 0, 10, 10} and {10, 0, 5, 10} become {0, 0, 15, 10}.
        const kit::Rect grown{it->left - 1, it->top - 1, it->width + 2, it->height + 2};
        if (!grown.intersected(r).empty()) {
            r = r.united(*it);
            it = rects.erase(it);
            // The union may now touch a rectangle already passed, so the scan starts over.
            it = rects.begin();
            continue;
        }
        ++it;
    }
    rects.push_back(r);
}

std::string px(int v)
{
    return std::to_string(v) + "px";
}

// What a popup menu opened at the point is called: the object it belongs
// to, or the window for the bottom panel's own menu (which has no hint).
std::string menuOwnerName(const kit::Form& form, kit::Point p)
{
    // Walks from the element under the point up through its parents to the first that has a popup
    // menu; the name is empty when none has one.
    for (const kit::Element* e = form.elementAt(p); e; e = e->parent())
        if (e->popupMenu())
            return e->hint().empty() ? form.caption() : kit::objectName(*e);
    return {};
}
} // namespace

WindowLook windowLookFor(const kit::Form& form)
{
    // Only the cross pointer shape gives a crosshair on the bare surface; every other shape shows
    // the default arrow.
    return {.closeBox = form.hasCloseBox(),
            .surfaceCursor = form.surfacePointer() == kit::PointerShape::Cross ? "crosshair" : "default"};
}

FormPage::FormPage(kit::Form& form, WebPlatform& platform)
    : form_(form), platform_(platform), painter_(platform.pictures()), look_(windowLookFor(form)),
      root_(createElement("div", "window")), client_(createElement("div", "client")),
      canvas_(createElement("canvas", "surface"))
{
    // The frame comes first: controls are appended to the client after the canvas, so they lie
    // over it, and the news region made by addLabelTexts is handed to the scene access.
    buildFrame();
    for (kit::Element* e : form.windowedControls())
        addControl(*e, client_);
    addLabelTexts();
    if (isGameWindow())
        access_ = std::make_unique<SceneAccess>(form_, platform_, canvas_, news_);
    // The observer is set before the first geometryChanged, and the window stays hidden until
    // show().
    form.setObserver(this);
    geometryChanged();
    setStyle(root_, "display", "none");
    platform_.desktop().call<void>("append", root_);
}

FormPage::~FormPage()
{
    for (int id : listeners_)
        unlisten(id);
    // The observer is cleared only if it is still this page, leaving any newer one in place.
    if (form_.observer() == this)
        form_.setObserver(nullptr);
    root_.call<void>("remove");
}

void FormPage::buildFrame()
{
    const std::string id = form_.name();
    root_.set("id", id);
    // A tab index of -1 lets the window take focus from script without joining the Tab order.
    root_.set("tabIndex", -1);
    root_["classList"].call<void>("add", std::string(isGameWindow() ? "game-window" : "dialog-window"));
    if (isGameWindow()) {
        setAttribute(root_, "role", "application");
        setAttribute(root_, "aria-roledescription", "game");
    } else {
        setAttribute(root_, "role", "dialog");
    }
    setAttribute(root_, "aria-labelledby", id + "-caption");

    val bar = createElement("div", "caption");
    val title = createElement("span", "caption-title");
    title.set("id", id + "-caption");
    title.set("textContent", form_.caption());
    bar.call<void>("append", title);
    if (look_.closeBox) {
        val closeBox = createElement("button", "close-box");
        closeBox.set("id", id + "-close");
        setAttribute(closeBox, "type", "button");
        setAttribute(closeBox, "aria-label", "Close");
        closeBox.set("tabIndex", -1);
        closeBox.set("textContent", std::string("\u00d7"));
        bar.call<void>("append", closeBox);
        // Closing is posted to the loop rather than run inside the browser's click dispatch.
        listeners_.push_back(listen(closeBox, "click", [this](val) {
            platform_.loop().post([this] { form_.close(); });
        }));
    }
    root_.call<void>("append", bar);
    // Only dialog windows can be dragged by their caption.
    if (!isGameWindow())
        for (const char* type : {"pointerdown", "pointermove", "pointerup"})
            listeners_.push_back(listen(bar, type, [this](val event) { dragCaption(event); }));

    if (const kit::Menu* menu = form_.mainMenu()) {
        menuBar_ = std::make_unique<MenuBar>(*menu, id + "-", platform_.loop());
        root_.call<void>("append", menuBar_->node());
    }

    client_.set("id", id + "-client");
    canvas_.set("id", id + "-canvas");
    setAttribute(canvas_, "aria-hidden", "true");
    client_.call<void>("append", canvas_);
    root_.call<void>("append", client_);
    setStyle(client_, "left", px(form_.frame().clientLeft));
    context_ = canvas_.call<val>("getContext", std::string("2d"), val::object());

    listeners_.push_back(listen(root_, "pointerdown", [this](val event) {
        // A press anywhere in an inactive window activates it through the loop; the event itself
        // goes on to the other listeners.
        if (!form_.active())
            platform_.loop().post([this] { platform_.activate(form_); });
        (void)event;
    }));
    // The canvas's own press is the game's click; hovering is tracked over the whole client area.
    listeners_.push_back(listen(canvas_, "pointerdown", [this](val event) { pointerDown(event); }));
    listeners_.push_back(
        listen(client_, "pointermove", [this](val event) { queueHover(platform_.fit().eventPoint(event)); }));
    // A finger put down rests where a mouse would hover: its hint shows.
    listeners_.push_back(listen(client_, "pointerdown", [this](val event) {
        if (TouchInput::isTouch(event))
            queueHover(platform_.fit().eventPoint(event));
    }));
    listeners_.push_back(listen(client_, "pointerleave", [this](val) {
        platform_.loop().post([this] {
            hovered_ = nullptr;
            platform_.tooltip().hide();
        });
    }));
    // The browser's context menu is suppressed so a right press opens only the game's popup menu.
    listeners_.push_back(listen(root_, "contextmenu", [](val event) { event.call<void>("preventDefault"); }));
    addTouch();
}

void FormPage::addTouch()
{
    TouchInput::Handlers handlers;
    // A tap is a left click at the point.
    handlers.tap = [this](kit::Point at) { press(0, at); };
    handlers.press = [this](kit::Point at) {
        // Within reach of a fingertip's width (16 CSS pixels) of an object.
        const int reach = static_cast<int>(std::ceil(16 / platform_.fit().scale()));
        // Example: at a scale of 2 the reach is ceil(16 / 2) = 8 game pixels. touchTarget works in
        // client coordinates; its point is turned back into page coordinates, which press converts
        // again.
        const kit::Point origin = form_.clientOrigin();
        if (const auto p = touchTarget(form_, {at.x - origin.x, at.y - origin.y}, reach))
            press(2, {origin.x + p->x, origin.y + p->y});
    };
    touch_ = std::make_unique<TouchInput>(canvas_, platform_.loop(), platform_.fit(), std::move(handlers));
}

void FormPage::addControl(kit::Element& element, val parent)
{
    val node = val::undefined();
    const std::string id = form_.name() + "-" + element.name();
    switch (element.kind()) {
    case kit::ElementKind::Panel: {
        node = createElement("div", "panel");
        setAttribute(node, "role", "group");
        controls_.insert_or_assign(&element, node);
        // Windowed children are built into the panel's node before the panel itself is appended to
        // its parent.
        for (kit::Element* child : static_cast<kit::Panel&>(element).children())
            if (child->isWindowed())
                addControl(*child, node);
        break;
    }
    case kit::ElementKind::Button: {
        auto& button = static_cast<kit::Button&>(element);
        node = createElement("button", "button");
        setAttribute(node, "type", "button");
        if (button.glyph()) {
            val glyph = createElement("canvas", "glyph");
            // The glyph canvas is the button's first child and the caption its last: syncControl
            // finds them by that position.
            setAttribute(glyph, "aria-hidden", "true");
            node.call<void>("append", glyph);
        }
        node.call<void>("append", captionNode(button.caption()));
        // The listener and the work it posts hold a reference to the button, so the button must
        // outlive them.
        listeners_.push_back(listen(node, "click", [this, &button](val) {
            platform_.loop().post([&button] { button.press(); });
        }));
        listeners_.push_back(listen(node, "focus", [this, &button](val) {
            platform_.loop().post([this, &button] { form_.setFocus(&button); });
        }));
        break;
    }
    case kit::ElementKind::Memo: {
        auto& memo = static_cast<kit::Memo&>(element);
        node = createElement("textarea", "memo");
        node.set("spellcheck", false);
        setAttribute(node, "aria-label", memo.name());
        listeners_.push_back(listen(node, "input", [this, &memo, node](val) {
            // The text is read in the listener, at the moment of the input, and a copy is posted.
            const std::string text = node["value"].as<std::string>();
            platform_.loop().post([&memo, text] { memo.setText(text); });
        }));
        listeners_.push_back(listen(node, "focus", [this, &memo](val) {
            platform_.loop().post([this, &memo] { form_.setFocus(&memo); });
        }));
        break;
    }
    default:
        // Any other kind gets no node and no entry in the map.
        return;
    }
    node.set("id", id);
    controls_.insert_or_assign(&element, node);
    // Later controls lie over earlier ones: the DOM's own order.
    parent.call<void>("append", node);
    syncControl(element);
}

void FormPage::addLabelTexts()
{
    // The game window's news is a polite status region named "News", which
    // also tells each new place; a label whose bare text needs its name (the
    // score) is a status of its own; a label that opens an address is a link.
    val texts = createElement("div", "label-texts");
    texts.set("id", form_.name() + "-news");
    if (isGameWindow()) {
        setAttribute(texts, "role", "status");
        setAttribute(texts, "aria-live", "polite");
        setAttribute(texts, "aria-label", "News");
    }
    news_ = texts;
    for (kit::Element* e : form_.elements()) {
        if (e->kind() != kit::ElementKind::Label)
            continue;
        const auto& label = static_cast<const kit::Label&>(*e);
        val text = val::undefined();
        if (!label.link().empty()) {
            installAccessStyles();
            text = createElement("a", "label-link");
            // The link's box is set to the label's in syncLabelText, so it lies over the painted
            // text.
            setAttribute(text, "href", label.link());
            listeners_.push_back(listen(text, "click", [this, e](val event) {
                // The game opens it, as it does for a click on the label.
                event.call<void>("preventDefault");
                platform_.loop().post([e] { e->click(); });
            }));
            client_.call<void>("append", text);
        } else if (!label.spokenName().empty()) {
            // Read as its name and its text: "Score 3".
            val status = createElement("div", "label-texts");
            setAttribute(status, "role", "status");
            setAttribute(status, "aria-label", label.spokenName());
            status.call<void>("append", label.spokenName() + " ");
            text = createElement("span");
            status.call<void>("append", text);
            client_.call<void>("append", status);
        } else {
            text = createElement("span");
            // Plain label texts go into the news region, in the form's element order.
            texts.call<void>("append", text);
        }
        text.set("id", form_.name() + "-" + e->name());
        labelTexts_.insert_or_assign(e, text);
        syncLabelText(*e);
    }
    client_.call<void>("append", texts);
}

void FormPage::syncLabelText(const kit::Element& element)
{
    auto it = labelTexts_.find(&element);
    if (it == labelTexts_.end())
        return;
    const auto& label = static_cast<const kit::Label&>(element);
    // A label that is not showing has empty text, so it drops out of the region.
    const std::string text = element.showing() ? label.text() : std::string();
    // The text is only written when it differs from what the node holds.
    if (it->second["textContent"].as<std::string>() != text)
        it->second.set("textContent", text);
    if (!label.link().empty()) {
        const kit::Rect b = element.clientBounds();
        setBox(it->second, b.left, b.top, b.width, b.height);
        setStyle(it->second, "display", element.showing() ? "" : "none");
    }
}

bool FormPage::playKey(const val& event)
{
    if (!access_)
        return false;
    // Keys meant for the page's other parts (the help) are theirs.
    const val target = event["target"];
    // A key counts for the game when its target is inside this window or is the page's body, where
    // key events go when no element holds the focus.
    if (!root_.call<bool>("contains", target) && !target.strictlyEquals(document()["body"]))
        return false;
    return access_->key(event);
}

void FormPage::syncControl(kit::Element& element)
{
    auto it = controls_.find(&element);
    if (it == controls_.end())
        return;
    val node = it->second;
    setBox(node, element.left(), element.top(), element.width(), element.height());
    setStyle(node, "display", element.visible() ? "" : "none");
    if (element.handCursor())
        setStyle(node, "cursor", "pointer");
    const std::string hint = element.hint();
    switch (element.kind()) {
    case kit::ElementKind::Button: {
        const auto& button = static_cast<const kit::Button&>(element);
        node.set("disabled", !button.enabled());
        setStyle(node, "font", cssFont(button.font()));
        setStyle(node, "color", cssColour(button.font().colour));
        const std::string shown = node["lastChild"]["textContent"].as<std::string>();
        // The caption node is replaced only when its shown text differs from the first part
        // splitMnemonic returns for the caption.
        if (shown != splitMnemonic(button.caption()).first)
            node["lastChild"].call<void>("replaceWith", captionNode(button.caption()));
        if (const kit::OptionalPicture& glyph = button.glyph()) {
            const bool pair = glyph->width == 2 * glyph->height;
            const int w = pair ? glyph->height : glyph->width;
            const kit::Rect part{pair && !button.enabled() ? w : 0, 0, w, glyph->height};
            val art = platform_.pictures().canvasFor({*glyph, part, w, glyph->height, ratio_, true});
            val canvas = node["firstChild"];
            // Setting a canvas's width or height clears it, so the glyph is drawn again on each
            // sync. The backing store is in device pixels and the CSS size in game pixels: a
            // 16-pixel glyph at ratio 1.5 gets 24 device pixels in a 16px box.
            canvas.set("width", devicePixels(w, ratio_));
            canvas.set("height", devicePixels(glyph->height, ratio_));
            setStyle(canvas, "width", px(w));
            setStyle(canvas, "height", px(glyph->height));
            // When the cache returns nothing, the cleared glyph canvas stays blank.
            if (!art.isUndefined())
                canvas.call<val>("getContext", std::string("2d")).call<void>("drawImage", art, 0, 0);
        }
        break;
    }
    case kit::ElementKind::Memo: {
        const auto& memo = static_cast<const kit::Memo&>(element);
        std::string text;
        for (std::size_t i = 0; i < memo.lines().size(); ++i)
            text += (i ? "\n" : "") + memo.lines()[i];
        // The lines are joined with newlines, and the value is only written when it differs from
        // the textarea's.
        if (node["value"].as<std::string>() != text)
            node.set("value", text);
        setStyle(node, "background-color", cssColour(memo.background()));
        setStyle(node, "font", cssFont(kit::Font{}));
        break;
    }
    case kit::ElementKind::Panel:
        // A panel's node is transparent: its face is painted on the canvas beneath it by
        // paintPanel.
        setStyle(node, "background", "transparent");
        break;
    default:
        break;
    }
}

void FormPage::show()
{
    setStyle(root_, "display", "block");
}

void FormPage::hide()
{
    setStyle(root_, "display", "none");
    // Hiding a window also hides any tooltip that is showing.
    platform_.tooltip().hide();
}

void FormPage::setZ(int z)
{
    setStyle(root_, "z-index", std::to_string(z));
}

void FormPage::focus()
{
    // The focused control's DOM node takes the focus when it has one.
    if (const kit::Element* control = form_.focusedControl())
        if (auto it = controls_.find(control); it != controls_.end()) {
            it->second.call<void>("focus");
            return;
        }
    // Nothing of ours holds the focus: the window itself, so that its keys work.
    if (!root_.call<bool>("contains", document()["activeElement"]))
        root_.call<void>("focus", val::object());
}

kit::Point FormPage::clientPoint(const val& event) const
{
    // The game pixel under the pointer: the one whose square holds it.
    const kit::Point origin = form_.clientOrigin();
    const kit::Point at = platform_.fit().eventPoint(event);
    return {at.x - origin.x, at.y - origin.y};
}

void FormPage::queueHover(kit::Point at)
{
    const kit::Point origin = form_.clientOrigin();
    hoverAt_ = {at.x - origin.x, at.y - origin.y};
    // Only the newest position is kept: many moves before the loop runs give a single hover at the
    // last one.
    if (hoverQueued_)
        return;
    hoverQueued_ = true;
    platform_.loop().post([this] {
        hoverQueued_ = false;
        hover(hoverAt_);
    });
}

void FormPage::pointerDown(val event)
{
    // A finger's clicks come from TouchInput.
    if (TouchInput::isTouch(event))
        return;
    // The DOM's button number: 0 is the main button and 2 the secondary one; press acts on those
    // two only.
    press(event["button"].as<int>(), platform_.fit().eventPoint(event));
}

void FormPage::press(int button, kit::Point page)
{
    const kit::Point origin = form_.clientOrigin();
    // The point is made client-relative now, in the listener; the page point is kept for placing
    // the popup menu.
    const kit::Point p{page.x - origin.x, page.y - origin.y};
    platform_.loop().post([this, button, p, page] {
        platform_.tooltip().hide();
        if (button == 0) {
            form_.leftClick(p);
        } else if (button == 2) {
            if (const kit::Menu* menu = form_.rightClick(p)) {
                const kit::Rect bounds{form_.left(), form_.top(), form_.width(), form_.height()};
                platform_.popup().open(*menu, page, bounds, menuOwnerName(form_, p));
            }
        }
    });
}

void FormPage::hover(kit::Point p)
{
    const kit::Element* e = form_.elementAt(p);
    // With nothing under the point the window's surface cursor shows; over an element, the hand or
    // the default arrow.
    const char* cursor = !e ? look_.surfaceCursor : e->handCursor() ? "pointer" : "default";
    setStyle(canvas_, "cursor", cursor);
    // A move onto another element hides the tooltip before the new hint is given; the hint's point
    // is in page coordinates.
    if (e != hovered_)
        platform_.tooltip().hide();
    hovered_ = e;
    const kit::Point origin = form_.clientOrigin();
    platform_.tooltip().hint(form_.hintAt(p), {origin.x + p.x, origin.y + p.y});
}

void FormPage::dragCaption(val event)
{
    const std::string type = event["type"].as<std::string>();
    const auto [x, y] = platform_.fit().eventPoint(event);
    if (type == "pointerdown" && event["button"].as<int>() == 0) {
        // A press on the close box does not start a drag.
        if (!event["target"]["classList"].call<bool>("contains", std::string("close-box"))) {
            dragging_ = true;
            dragOffset_ = {x - form_.left(), y - form_.top()};
            // Capturing the pointer keeps the moves coming to the caption while the pointer is
            // outside it.
            event["currentTarget"].call<void>("setPointerCapture", event["pointerId"]);
        }
    } else if (type == "pointermove" && dragging_) {
        const kit::Rect area = platform_.workArea();
        // The caption stays within reach.
        const int left = std::clamp(x - dragOffset_.x, area.left - form_.width() + 40, area.right() - 40);
        // Example: with a work area from 0 to 800 across and a form 300 wide, left stays within
        // -260 to 760, so 40 pixels of it stay inside; the top stays at least 20 above the area's
        // bottom.
        const int top = std::clamp(y - dragOffset_.y, area.top, area.bottom() - 20);
        // The page moves the window at once; the form learns its place through the loop.
        setStyle(root_, "left", px(left));
        setStyle(root_, "top", px(top));
        platform_.loop().post([this, left, top] { form_.setPosition(left, top); });
    } else if (type == "pointerup") {
        dragging_ = false;
    }
}

void FormPage::invalidated(const kit::Rect& r)
{
    // Only the part inside the client area is kept; what lies wholly outside is dropped.
    const kit::Rect clipped = r.intersected({0, 0, form_.clientWidth(), form_.clientHeight()});
    if (clipped.empty())
        return;
    addRect(dirty_, clipped);
}

void FormPage::elementChanged(kit::Element& e)
{
    syncControl(e);
    syncLabelText(e);
}

void FormPage::menuItemChanged(kit::MenuItem& item)
{
    if (menuBar_)
        menuBar_->sync(item);
}

int FormPage::frameGrowth() const
{
    return menuBar_ ? platform_.fit().menuBarGrowth() : 0;
}

void FormPage::geometryChanged()
{
    const int growth = frameGrowth();
    // The frame grows upwards by the menu bar's growth, and the client's top by the same, so the
    // client area stays where the form puts it.
    setBox(root_, form_.left(), form_.top() - growth, form_.width(), form_.height() + growth);
    setStyle(client_, "top", px(form_.frame().clientTop + growth));
    setStyle(client_, "width", px(form_.clientWidth()));
    setStyle(client_, "height", px(form_.clientHeight()));
    refit();
}

void FormPage::refit()
{
    const double ratio = platform_.ratio();
    const int w = devicePixels(std::max(1, form_.clientWidth()), ratio);
    const int h = devicePixels(std::max(1, form_.clientHeight()), ratio);
    // Nothing changes when the size in device pixels and the ratio are as before.
    if (w == canvasWidth_ && h == canvasHeight_ && ratio == ratio_)
        return;
    const bool newRatio = ratio != ratio_;
    ratio_ = ratio;
    canvasWidth_ = w;
    canvasHeight_ = h;
    // Resizing the canvas clears it, so the whole client area becomes the one dirty rectangle.
    canvas_.set("width", w);
    canvas_.set("height", h);
    setStyle(canvas_, "width", px(form_.clientWidth()));
    setStyle(canvas_, "height", px(form_.clientHeight()));
    dirty_.clear();
    addRect(dirty_, {0, 0, form_.clientWidth(), form_.clientHeight()});
    // A new ratio changes the glyph canvases' device sizes, so every control is synced again.
    if (newRatio)
        for (auto& entry : controls_)
            syncControl(*entry.first);
}

void FormPage::refreshPictures()
{
    for (auto& entry : controls_)
        syncControl(*entry.first);
    invalidated({0, 0, form_.clientWidth(), form_.clientHeight()});
}

void FormPage::paint()
{
    // A hidden form keeps its dirty rectangles until it is drawn.
    if (dirty_.empty() || !form_.visible())
        return;
    const std::vector<kit::Rect> rects = std::move(dirty_);
    // Rectangles added while painting go into the fresh list for the next paint.
    dirty_.clear();
    const std::string colour = cssColour(form_.colour());
    const auto panels = form_.windowedControls();
    for (const kit::Rect& r : rects) {
        ++paintedRects_;
        paintedPixels_ += static_cast<double>(r.width) * r.height;
        // The rectangle in whole device pixels.
        const int left = static_cast<int>(std::floor(r.left * ratio_));
        // Example: at ratio 1.5 a rectangle from 3 to 8 covers device pixels 4 to 12, the floor of
        // 4.5 and the ceiling of 12, so no edge pixel is missed.
        const int top = static_cast<int>(std::floor(r.top * ratio_));
        const int right = static_cast<int>(std::ceil(r.right() * ratio_));
        const int bottom = static_cast<int>(std::ceil(r.bottom() * ratio_));
        context_.call<void>("save");
        context_.call<void>("setTransform", 1, 0, 0, 1, 0, 0);
        context_.call<void>("beginPath");
        context_.call<void>("rect", left, top, right - left, bottom - top);
        context_.call<void>("clip");
        context_.set("fillStyle", colour);
        context_.call<void>("fillRect", left, top, right - left, bottom - top);
        // Whatever reaches into the rectangle's edge pixels at a fractional
        // density is drawn too.
        const kit::Rect reach{r.left - 1, r.top - 1, r.width + 2, r.height + 2};
        // Graphic elements are drawn in drawing order, then the panels over them with their own
        // contents.
        for (const kit::Element* e : form_.drawingOrder())
            if (e->showing() && !e->bounds().intersected(reach).empty())
                painter_.paint(context_, *e, {0, 0}, ratio_);
        for (const kit::Element* e : panels)
            if (e->kind() == kit::ElementKind::Panel && e->showing() && !e->bounds().intersected(reach).empty())
                painter_.paintPanel(context_, static_cast<const kit::Panel&>(*e), ratio_);
        context_.call<void>("restore");
    }
    // What was drawn anew may be an object come or gone, or a new place.
    if (access_)
        access_->sync();
    // For the benchmarks: how much repainting the game's changes cost.
    val::global("window").set("bamsoRepaints", static_cast<double>(paintedRects_));
    // These are running totals for this page, not the counts of the last paint alone.
    val::global("window").set("bamsoRepaintedPixels", paintedPixels_);
}

} // namespace bamso::web
