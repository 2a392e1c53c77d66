/*
 * Lets screen readers reach what the game window's view and its panels only draw: scene objects,
 * label words and a panel's trophy pictures, each shown as a child of the widget that draws it,
 * plus checkable menu commands. The factory installed by installSceneAccessibility gives a
 * FormView or PanelWidget a ViewAccessible, a DialogWindow a plain dialog interface, and a
 * checkable QAction an OptionAccessible. A ViewAccessible works out its drawn children anew on
 * each query and lists them before its real widget children. It makes each child once per kind and
 * element, registered with QAccessible under a stable id. The view calls the three notify
 * functions at the end when its scene, cursor focus or a label's text changes.
 */
#include "host/SceneAccessible.h"

#include "host/DialogWindow.h"
#include "host/FormView.h"
#include "host/KeyboardPointer.h"
#include "host/PanelWidget.h"
#include "toolkit/SceneObjects.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace bamso::host {

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// The game window's view a widget belongs to: itself, or the view its panel
// lies on.
FormView* viewOf(QWidget* widget)
{
    // Walks up through the parents so that a panel finds the view it lies on; returns null for a
    // widget outside any FormView.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* view = dynamic_cast<FormView*>(w))
            return view;
    return nullptr;
}

// What a drawn child stands for.
enum class Drawn {
    Object,   // a scene object: a button with a menu
    Text,     // a label's words
    Trophies, // the list of the panel's pictures
    Trophy,   // one of them
};

class ViewAccessible;

// One thing drawn by a view or a panel, told as a child of that widget.
class DrawnAccessible : public QAccessibleInterface,
                        public QAccessibleActionInterface,
                        public QAccessibleTextInterface {
public:
    // The owner's destructor deletes every child it registered, so owner_ stays valid for as long
    // as the child exists.
    DrawnAccessible(ViewAccessible& owner, Drawn kind, const kit::Element* element)
        : owner_(owner), kind_(kind), element_(element)
    {
    }

    Drawn kind() const { return kind_; }
    const kit::Element* element() const { return element_; }
    // The words last read out, to say what a change replaced.
    QString& toldText() { return told_; }

    bool isValid() const override;
    // No QObject backs a drawn child; Qt knows it only by the id that ViewAccessible::item
    // registered.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Actions: a scene object is pressed (Bamso walks there) or shows its menu.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // Text: a label's words, read only.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Offsets count into the current name, so a change of label text moves every offset.
    QString text(int start, int end) const override { return name().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(name().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run covering the whole text with no attributes.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString name() const;

private:
    std::optional<kit::Rect> bounds() const;

    ViewAccessible& owner_;
    Drawn kind_;
    const kit::Element* element_;
    // Mutable so that the const text() can record what a reader was last given.
    mutable QString told_;
};

// A view (the window's client area) or a panel: its real widgets, and the
// things it draws that a reader needs.
class ViewAccessible : public QAccessibleWidget {
public:
    ViewAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    ~ViewAccessible() override
    {
        // Each id was registered by item(); deleting it here frees the drawn children along with
        // the view's interface.
        for (const auto& [key, id] : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    FormView* view() const { return viewOf(widget()); }
    bool isPanel() const { return dynamic_cast<PanelWidget*>(widget()) != nullptr; }
    const kit::Panel* panel() const
    {
        auto* p = dynamic_cast<PanelWidget*>(widget());
        return p ? &p->panel() : nullptr;
    }

    // The drawn children now, in reading order.
    std::vector<DrawnAccessible*> drawn()
    {
        // Reading order: the scene objects (the view only), then the labels whose parent is this
        // widget's panel, then the trophy list (a panel only, and only while played by keyboard).
        // For the view, panel() is null, so the labels picked are those with no parent.
        std::vector<DrawnAccessible*> out;
        FormView* v = view();
        if (!v)
            return out;
        const kit::Form& form = v->form();
        if (!isPanel())
            for (const kit::SceneObject& o : v->shownObjects())
                out.push_back(item(Drawn::Object, o.element));
        const kit::Panel* here = panel();
        for (const kit::SceneText& t : kit::sceneTexts(form))
            if (t.element->parent() == here)
                out.push_back(item(Drawn::Text, t.element));
        if (here && v->playedByKeyboard())
            out.push_back(item(Drawn::Trophies, here));
        return out;
    }
    std::vector<DrawnAccessible*> trophies()
    {
        std::vector<DrawnAccessible*> out;
        FormView* v = view();
        if (!v)
            return out;
        // Picks the panel pictures whose parent is this panel; on the view, panel() is null, so it
        // picks those without a parent.
        for (const kit::SceneObject& o : kit::panelPictures(v->form()))
            if (o.element->parent() == panel())
                out.push_back(item(Drawn::Trophy, o.element));
        return out;
    }

    // Keyed by kind as well as element: the trophy list is keyed by its panel, which could also
    // appear under another kind. If Qt has already deleted the registered interface, a new one is
    // made and its id replaces the old one.
    DrawnAccessible* item(Drawn kind, const kit::Element* element)
    {
        const auto key = std::make_pair(kind, element);
        if (auto it = ids_.find(key); it != ids_.end())
            if (auto* known = static_cast<DrawnAccessible*>(QAccessible::accessibleInterface(it->second)))
                return known;
        auto* made = new DrawnAccessible(*this, kind, element);
        ids_[key] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

    int childCount() const override
    {
        // The drawn children are recomputed on every call, so the count follows the scene as it is
        // now.
        return QAccessibleWidget::childCount() + static_cast<int>(self().drawn().size());
    }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<DrawnAccessible*> drawnNow = self().drawn();
        const int drawnCount = static_cast<int>(drawnNow.size());
        if (index >= 0 && index < drawnCount)
            return drawnNow[static_cast<std::size_t>(index)];
        // Widget children follow the drawn ones. With 3 drawn children, index 4 maps to widget
        // child 1.
        return QAccessibleWidget::child(index - drawnCount);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<DrawnAccessible*> drawnNow = self().drawn();
        const auto it = std::find(drawnNow.begin(), drawnNow.end(), child);
        if (it != drawnNow.end())
            return static_cast<int>(it - drawnNow.begin());
        const int i = QAccessibleWidget::indexOfChild(child);
        // A widget child is shifted past the drawn ones; an unknown child stays -1.
        return i < 0 ? -1 : i + static_cast<int>(drawnNow.size());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Drawn children are tested first and in reading order, so a drawn thing lying over a
        // child widget wins. Both rects are in screen coordinates.
        for (DrawnAccessible* d : self().drawn())
            if (d->rect().contains(x, y))
                return d;
        return QAccessibleWidget::childAt(x, y);
    }

private:
    // The children are made on demand, also by const calls.
    ViewAccessible& self() const { return const_cast<ViewAccessible&>(*this); }

    std::map<std::pair<Drawn, const kit::Element*>, QAccessible::Id> ids_;
};

bool DrawnAccessible::isValid() const
{
    // A drawn child goes invalid once its widget's interface does, or once that widget is no
    // longer inside a FormView.
    return owner_.isValid() && owner_.view();
}

QWindow* DrawnAccessible::window() const
{
    return owner_.window();
}

QAccessibleInterface* DrawnAccessible::parent() const
{
    // A trophy's element parent is its panel, which is exactly the key drawn() used for that
    // panel's trophy list.
    if (kind_ == Drawn::Trophy)
        return owner_.item(Drawn::Trophies, element_->parent());
    return &owner_;
}

QAccessibleInterface* DrawnAccessible::child(int index) const
{
    if (kind_ != Drawn::Trophies)
        return nullptr;
    // Recomputed on each call, like the owner's own children.
    const std::vector<DrawnAccessible*> all = owner_.trophies();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
}

int DrawnAccessible::childCount() const
{
    return kind_ == Drawn::Trophies ? static_cast<int>(owner_.trophies().size()) : 0;
}

int DrawnAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (kind_ != Drawn::Trophies)
        return -1;
    const std::vector<DrawnAccessible*> all = owner_.trophies();
    const auto it = std::find(all.begin(), all.end(), child);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

QString DrawnAccessible::name() const
{
    FormView* view = owner_.view();
    if (!view)
        return {};
    switch (kind_) {
    case Drawn::Object:
        // While the object is shown, the scene's name for it wins over the element's hint and
        // name.
        for (const kit::SceneObject& o : view->shownObjects())
            if (o.element == element_)
                return qs(o.name);
        // Gone from the scene: still called what it was.
        return qs(element_->hint().empty() ? element_->name() : element_->hint());
    case Drawn::Text:
        for (const kit::SceneText& t : kit::sceneTexts(view->form()))
            if (t.element == element_)
                return qs(t.text);
        // A label missing from the scene texts has no words. accessibleTextChanged treats empty
        // words as the label having gone.
        return {};
    case Drawn::Trophies:
        return QStringLiteral("Trophies");
    case Drawn::Trophy:
        return qs(element_->hint().empty() ? element_->name() : element_->hint());
    }
    return {};
}

QString DrawnAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return {};
    QString now = name();
    // Only a Name query of a label updates told_, so a later change is reported against what the
    // reader last heard.
    if (kind_ == Drawn::Text)
        told_ = now;
    return now;
}

std::optional<kit::Rect> DrawnAccessible::bounds() const
{
    FormView* view = owner_.view();
    if (!view)
        return std::nullopt;
    // An object uses its scene bounds while it is shown. Anything else, or an object no longer
    // shown, falls back to the element's client bounds.
    if (kind_ == Drawn::Object)
        for (const kit::SceneObject& o : view->shownObjects())
            if (o.element == element_)
                return o.bounds;
    return element_->clientBounds();
}

QRect DrawnAccessible::rect() const
{
    FormView* view = owner_.view();
    const std::optional<kit::Rect> b = bounds();
    if (!view || !b)
        return {};
    // Bounds are relative to the view. Left 10 and top 20 on a view placed at (100, 50) on the
    // screen give a rect at (110, 70).
    return {view->mapToGlobal(QPoint(b->left, b->top)), QSize(b->width, b->height)};
}

QAccessible::Role DrawnAccessible::role() const
{
    switch (kind_) {
    case Drawn::Object:
        return QAccessible::Button;
    case Drawn::Text:
        // A label that opens an address is a link.
        return element_->handCursor() && element_->onClick ? QAccessible::Link : QAccessible::StaticText;
    case Drawn::Trophies:
        return QAccessible::List;
    case Drawn::Trophy:
        return QAccessible::ListItem;
    }
    return QAccessible::NoRole;
}

QAccessible::State DrawnAccessible::state() const
{
    QAccessible::State s;
    FormView* view = owner_.view();
    // Showing needs both the view to be visible and the element itself to be showing.
    const bool shown = view && view->isVisible() && element_->showing();
    s.invisible = !shown;
    s.offscreen = !shown;
    if (kind_ == Drawn::Object && view) {
        s.focusable = true;
        s.hasPopup = true;
        const std::optional<kit::SceneObject> at = view->sceneCursor().focused();
        // Focused only while the view has keyboard focus and the scene cursor rests on this very
        // element.
        s.focused = view->hasFocus() && at && at->element == element_;
    }
    if (kind_ == Drawn::Text || kind_ == Drawn::Trophy)
        s.readOnly = true;
    return s;
}

void* DrawnAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Actions are offered only by objects and link labels, and text only by labels. Every other
    // request gets null.
    if (type == QAccessible::ActionInterface && (kind_ == Drawn::Object || role() == QAccessible::Link))
        return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TextInterface && kind_ == Drawn::Text)
        return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

QStringList DrawnAccessible::actionNames() const
{
    if (kind_ == Drawn::Object)
        return {pressAction(), showMenuAction()};
    // Other kinds reach here only as links through interface_cast, and a link can only be pressed.
    return {pressAction()};
}

void DrawnAccessible::doAction(const QString& actionName)
{
    FormView* view = owner_.view();
    if (!view)
        return;
    if (kind_ == Drawn::Object) {
        // The action is sent as a key click at the object's centre, asking for its menu when the
        // menu action was chosen. An object that has left the scene does nothing.
        for (const kit::SceneObject& o : view->shownObjects())
            if (o.element == element_)
                view->keyClick(o.centre, actionName == showMenuAction());
        return;
    }
    if (actionName == pressAction()) {
        // A link is clicked where it is drawn.
        const kit::Rect b = element_->clientBounds();
        const kit::Point at{b.left + b.width / 2, b.top + b.height / 2};
        // While this pointer lives, the platform's cursorPos reports the link's centre instead of
        // the real pointer. For bounds of left 40, top 10, width 60 and height 14, the click lands
        // at (70, 17).
        const KeyboardPointer pointer(view->mapToGlobal(QPoint(at.x, at.y)));
        view->form().leftClick(at);
    }
}

QStringList DrawnAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (kind_ != Drawn::Object)
        return {};
    // These are the keys that trigger each action on an object; other kinds list no keys.
    return {actionName == showMenuAction() ? QStringLiteral("Shift+F10") : QStringLiteral("Return")};
}

// An option command of a menu: a check or radio item whose mark the game
// sets.
class OptionAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit OptionAccessible(QAction* action) : action_(action) {}

    QMenu* menu() const
    {
        // The first QMenu among the action's associated objects is taken as the menu that shows
        // it.
        if (action_)
            for (QObject* o : action_->associatedObjects())
                if (auto* m = qobject_cast<QMenu*>(o))
                    return m;
        return nullptr;
    }
    // QPointer turns null when the action is destroyed, and an action shown in no menu is invalid
    // too.
    bool isValid() const override { return action_ && menu(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override
    {
        QMenu* m = menu();
        return m ? m->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        QMenu* m = menu();
        return m ? QAccessible::queryAccessibleInterface(m) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !action_)
            return {};
        QString caption = action_->text();
        // Strips the mnemonic markers, so "&Sound" is read as "Sound".
        return caption.remove(QLatin1Char('&'));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        QMenu* m = menu();
        if (!m || !action_)
            return {};
        const QRect r = m->actionGeometry(action_);
        return {m->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override
    {
        // An action in a group is a radio choice; a lone checkable one is a check box.
        return action_ && action_->actionGroup() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!action_)
            return s;
        QMenu* m = menu();
        s.checkable = true;
        s.checked = action_->isChecked();
        s.disabled = !action_->isEnabled();
        s.focusable = true;
        s.focused = m && m->activeAction() == action_;
        // Hidden, and reported offscreen, whenever its menu is not open.
        s.invisible = !m || !m->isVisible();
        s.offscreen = s.invisible;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override
    {
        // A disabled command ignores the press, as the menu itself would.
        if (actionName == pressAction() && action_ && action_->isEnabled())
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAction> action_;
};

// Qt passes the class name it is looking up. Returning null leaves the object to Qt's other
// factories and defaults. FormView is tested before PanelWidget, and only checkable actions get
// OptionAccessible.
QAccessibleInterface* makeInterface(const QString& key, QObject* object)
{
    if (key == QLatin1String("QWidget")) {
        if (auto* view = dynamic_cast<FormView*>(object))
            return new ViewAccessible(view, QAccessible::Client);
        if (auto* panel = dynamic_cast<PanelWidget*>(object))
            return new ViewAccessible(panel, QAccessible::Pane);
        // The information windows are dialogs, named by their captions.
        if (auto* dialog = dynamic_cast<DialogWindow*>(object))
            return new QAccessibleWidget(dialog, QAccessible::Dialog);
    }
    if (key == QLatin1String("QAction"))
        if (auto* action = qobject_cast<QAction*>(object); action && action->isCheckable())
            return new OptionAccessible(action);
    return nullptr;
}

ViewAccessible* accessibleOf(QWidget* widget)
{
    // Returns null while no assistive client is active, so no interfaces are made and no events
    // are raised that nobody reads.
    if (!widget || !QAccessible::isActive())
        return nullptr;
    return dynamic_cast<ViewAccessible*>(QAccessible::queryAccessibleInterface(widget));
}

} // namespace

void installSceneAccessibility()
{
    QAccessible::installFactory(makeInterface);
}

void accessibleSceneChanged(FormView& view)
{
    if (ViewAccessible* iface = accessibleOf(&view)) {
        // Readers should query the children again, because drawn() is recomputed from the scene.
        QAccessibleEvent reorder(iface, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
}

void accessibleFocusMoved(FormView& view)
{
    ViewAccessible* iface = accessibleOf(&view);
    // Only a focused view reports focus, and only when the scene cursor rests on an object.
    if (!iface || !view.hasFocus())
        return;
    if (const std::optional<kit::SceneObject> at = view.sceneCursor().focused()) {
        QAccessibleEvent focus(iface->item(Drawn::Object, at->element), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void accessibleTextChanged(FormView& view, const kit::Element& label)
{
    // Mirrors drawn(): a label with a parent is listed by its panel's widget, and one without a
    // parent by the view itself.
    QWidget* drawnBy = label.parent() ? view.widgetFor(*label.parent()) : &view;
    ViewAccessible* owner = accessibleOf(drawnBy);
    if (!owner)
        return;
    DrawnAccessible* item = owner->item(Drawn::Text, &label);
    const QString before = item->toldText();
    const QString now = item->name();
    // When the words are unchanged no event is sent, so the same text is never announced twice.
    if (before == now)
        return;
    // Recorded before any event is sent, so a reader that queries in response already finds told_
    // current.
    item->toldText() = now;
    if (before.isEmpty() != now.isEmpty()) {
        // It came or went from the panel's list.
        QAccessibleEvent reorder(owner, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    // The whole old text is replaced, starting at offset 0.
    QAccessibleTextUpdateEvent changed(item, 0, before, now);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent renamed(item, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Announcements exist only from Qt 6.8 on, and a label that emptied has nothing to say.
    if (!now.isEmpty()) {
        QAccessibleAnnouncementEvent said(item, now);
        QAccessible::updateAccessibility(&said);
    }
#endif
}

} // namespace bamso::host
