#include "host/FormView.h"

#include "host/ButtonWidget.h"
#include "host/KeyboardPointer.h"
#include "host/MemoWidget.h"
#include "host/PanelWidget.h"
#include "host/PopupMenu.h"
#include "host/QtLook.h"
#include "host/SceneAccessible.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace bamso::host {

namespace {
QRect toQRect(const kit::Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

kit::Point toPoint(QPoint p)
{
    return {p.x(), p.y()};
}

// The game pixel under the pointer. At fractional scales Qt reports positions
// between game pixels; the pixel is the one whose square holds the position,
// as drawn (rounding would move every element's edges by half a pixel).
QPoint pixelOf(QPointF p)
{
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// One arrow key moves the keyboard's marker by one of Bamso's steps.
constexpr int kMarkerStep = 15;

bool sameObjects(const std::vector<kit::SceneObject>& a, const std::vector<kit::SceneObject>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const kit::SceneObject& x, const kit::SceneObject& y) {
        return x.element == y.element && x.name == y.name && x.bounds == y.bounds;
    });
}
} // namespace

FormView::FormView(kit::Form& form, PictureCache& pictures, QWidget* parent)
    : QWidget(parent), form_(form), pictures_(pictures), painter_(pictures), cursor_(form)
{
    setObjectName(QString::fromStdString(form.name()));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Everything is drawn here; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (kit::Element* e : form.windowedControls())
        addControl(*e, this);
    form.setObserver(this);
    // Scenery drawn in the background replaces its stand-in.
    picturesListener_ = pictures.addListener([this] { repaintAll(); });
}

void FormView::playByKeyboard(bool withMarker)
{
    // Tab brings the keyboard in; a click leaves the focus where it was, so
    // that mouse play looks as it always did.
    setFocusPolicy(Qt::TabFocus);
    marker_ = withMarker;
    objects_ = kit::keyboardStops(form_);
}

void FormView::repaintAll()
{
    update();
    for (const auto& [element, widget] : controls_)
        if (element->kind() == kit::ElementKind::Panel)
            widget->update();
}

FormView::~FormView()
{
    pictures_.removeListener(picturesListener_);
    if (form_.observer() == this)
        form_.setObserver(nullptr);
}

void FormView::addControl(kit::Element& element, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (element.kind()) {
    case kit::ElementKind::Panel: {
        auto& panel = static_cast<kit::Panel&>(element);
        widget = new PanelWidget(panel, painter_, parent);
        // The pointer's shape over a panel follows what lies on it, as over
        // the window's surface.
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
        controls_[&element] = widget;
        for (kit::Element* child : panel.children())
            if (child->isWindowed())
                addControl(*child, widget);
        break;
    }
    case kit::ElementKind::Button:
        widget = new ButtonWidget(static_cast<kit::Button&>(element), pictures_, parent);
        break;
    case kit::ElementKind::Memo:
        widget = new MemoWidget(static_cast<kit::Memo&>(element), parent);
        break;
    default:
        return;
    }
    controls_[&element] = widget;
    // Later controls lie over earlier ones.
    widget->raise();
}

QWidget* FormView::widgetFor(const kit::Element& element) const
{
    auto it = controls_.find(&element);
    return it == controls_.end() ? nullptr : it->second;
}

void FormView::syncControl(kit::Element& element)
{
    QWidget* widget = widgetFor(element);
    if (!widget)
        return;
    switch (element.kind()) {
    case kit::ElementKind::Panel:
        static_cast<PanelWidget*>(widget)->sync();
        break;
    case kit::ElementKind::Button:
        static_cast<ButtonWidget*>(widget)->sync();
        break;
    case kit::ElementKind::Memo:
        static_cast<MemoWidget*>(widget)->sync();
        break;
    default:
        break;
    }
}

void FormView::invalidated(const kit::Rect& r)
{
    // Only the area that changed. The panels paint the pictures and labels
    // on them, and being opaque they are not repainted when the window is:
    // each panel in the area gets its own part of it.
    const QRect area = toQRect(r);
    update(area);
    refreshSoon();
    for (const auto& [element, widget] : controls_) {
        if (element->kind() != kit::ElementKind::Panel)
            continue;
        const QRect onPanel = QRect(widget->mapFrom(this, area.topLeft()), area.size()).intersected(widget->rect());
        if (!onPanel.isEmpty())
            widget->update(onPanel);
    }
}

void FormView::elementChanged(kit::Element& e)
{
    syncControl(e);
    if (e.kind() == kit::ElementKind::Label)
        accessibleTextChanged(*this, e);
}

void FormView::menuItemChanged(kit::MenuItem& item)
{
    if (onMenuItemChanged)
        onMenuItemChanged(item);
}

void FormView::geometryChanged()
{
    if (onGeometryChanged)
        onGeometryChanged();
}

void FormView::resizeEvent(QResizeEvent* event)
{
    // The pictures drawn for the sizes before are of no further use.
    pictures_.newLayout(event->size() * devicePixelRatioF());
    QWidget::resizeEvent(event);
}

void FormView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRegion& region = event->region();
    p.setClipRegion(region);
    const qreal ratio = devicePixelRatioF();
    // The window's colour goes only where no opaque picture will cover it:
    // the scenes fill most of the window, and filling under them first
    // would double the cost of a full repaint.
    QRegion bare = region;
    const std::vector<kit::Element*>& order = form_.drawingOrder();
    shown_.clear();
    for (const kit::Element* e : order) {
        if (!e->showing() || !region.intersects(toQRect(e->bounds())))
            continue;
        shown_.push_back(e);
        if (const QRect cover = painter_.opaqueArea(*e, ratio); !cover.isEmpty())
            bare -= cover;
    }
    const QColor colour = toQColor(form_.colour());
    for (const QRect& r : bare)
        p.fillRect(r, colour);
    for (const kit::Element* e : shown_)
        painter_.paint(p, *e, ratio);
    if (!markDrawn_.isEmpty() && region.intersects(markDrawn_))
        paintFocusMark(p);
}

void FormView::paintFocusMark(QPainter& p) const
{
    // White under black dashes: seen on the sky, the grass and the walls.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen light(Qt::white, 1);
    QPen dashes(Qt::black, 1, Qt::DashLine);
    if (cursor_.held()) {
        const QRect box = markDrawn_.adjusted(1, 1, -2, -2);
        for (const QPen& pen : {light, dashes}) {
            p.setPen(pen);
            p.drawRect(box);
        }
    } else {
        const QPoint c = markDrawn_.center();
        const int r = SceneCursor::kMarkerReach;
        for (const QPen& pen : {QPen(Qt::white, 3), QPen(Qt::black, 1)}) {
            p.setPen(pen);
            p.drawLine(c.x() - r + 1, c.y(), c.x() + r - 1, c.y());
            p.drawLine(c.x(), c.y() - r + 1, c.x(), c.y() + r - 1);
        }
    }
    p.restore();
}

void FormView::refreshSoon()
{
    if (refreshPending_ || focusPolicy() == Qt::NoFocus)
        return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        refreshScene();
    });
}

void FormView::refreshScene()
{
    if (focusPolicy() == Qt::NoFocus)
        return;
    // The mark: two pixels around the object's box, or the marker's cross.
    QRect mark;
    if (hasFocus())
        mark = toQRect(cursor_.markBox()).adjusted(-2, -2, 2, 2);
    if (mark != markDrawn_) {
        update(markDrawn_);
        markDrawn_ = mark;
        update(markDrawn_);
    }
    std::vector<kit::SceneObject> now = kit::keyboardStops(form_);
    if (!sameObjects(now, objects_)) {
        objects_ = std::move(now);
        accessibleSceneChanged(*this);
    }
}

void FormView::keyClick(kit::Point at, bool right)
{
    const std::optional<kit::SceneObject> on = cursor_.focused();
    // Enter on an object walks Bamso up beside it, where the rules say a
    // player stops to reach it (every host's keyboard walks him there).
    if (!right && on && on->hasMenu)
        at = form_.approachPoint(*on->element);
    const QPoint global = mapToGlobal(QPoint(at.x, at.y));
    {
        const KeyboardPointer pointer(global);
        const kit::Element* held = cursor_.held();
        if (right && held) {
            // Its own menu, even while Bamso covers it.
            if (const kit::Menu* menu = form_.menuOf(*held))
                execPopup(*menu, global, this, PopupSelection::FirstEnabled);
        } else if (!right && on && !on->hasMenu) {
            // A drawn button: pressed as a click on it presses it.
            form_.leftClick(at);
        } else if (!right) {
            // Enter walks Bamso there, onto an object too.
            form_.surfaceClick();
        } else if (const kit::Menu* menu = form_.rightClick(at)) {
            execPopup(*menu, global, this, PopupSelection::FirstEnabled);
        }
    }
    refreshScene();
}

void FormView::keyPressEvent(QKeyEvent* event)
{
    struct Move {
        int key, dx, dy;
    };
    static constexpr Move moves[] = {{Qt::Key_Left, -kMarkerStep, 0},
                                     {Qt::Key_Right, kMarkerStep, 0},
                                     {Qt::Key_Up, 0, -kMarkerStep},
                                     {Qt::Key_Down, 0, kMarkerStep}};
    const int key = event->key();
    const bool click = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    const auto move = std::find_if(std::begin(moves), std::end(moves), [key](const Move& m) { return m.key == key; });
    if (focusPolicy() != Qt::NoFocus && click && (marker_ || cursor_.held())) {
        keyClick(cursor_.target(), false);
    } else if (marker_ && move != std::end(moves)) {
        cursor_.moveMarker(move->dx, move->dy);
    } else if (marker_ && (key == Qt::Key_Home || key == Qt::Key_End)) {
        cursor_.markerToEnd(key == Qt::Key_End);
    } else if (focusPolicy() != Qt::NoFocus && key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        keyClick(cursor_.target(), true);
    } else {
        // The menu key comes back as a context menu event.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    refreshScene();
}

void FormView::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        cursor_.enter(event->reason() == Qt::TabFocusReason);
    QWidget::focusInEvent(event);
    refreshScene();
    accessibleFocusMoved(*this);
}

void FormView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    refreshScene();
}

bool FormView::focusNextPrevChild(bool next)
{
    // Tab walks the scene's objects while the scene has the keyboard; past
    // the last (or first) it goes on to the controls.
    if (hasFocus() && cursor_.step(next)) {
        refreshScene();
        accessibleFocusMoved(*this);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void FormView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = pixelOf(event->position());
    if (event->button() == Qt::LeftButton) {
        form_.leftClick(toPoint(pos));
    } else if (event->button() == Qt::RightButton) {
        if (const kit::Menu* menu = form_.rightClick(toPoint(pos)))
            execPopup(*menu, event->globalPosition().toPoint(), this);
    }
    event->accept();
}

void FormView::mouseMoveEvent(QMouseEvent* event)
{
    updateCursor(*this, pixelOf(event->position()));
    QWidget::mouseMoveEvent(event);
}

void FormView::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button press has already opened the game's menu, if any;
    // from the keyboard the menu opens where the keyboard is.
    if (event->reason() == QContextMenuEvent::Keyboard && hasFocus())
        keyClick(cursor_.target(), true);
    event->accept();
}

void FormView::updateCursor(QWidget& widget, QPoint clientPos)
{
    const kit::Element* e = form_.elementAt(toPoint(clientPos));
    const Qt::CursorShape shape = !e ? surfaceCursor_ : e->handCursor() ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (widget.cursor().shape() != shape)
        widget.setCursor(shape);
}

bool FormView::eventFilter(QObject* watched, QEvent* event)
{
    // Only panels are watched.
    if (event->type() == QEvent::MouseMove) {
        auto* panel = static_cast<QWidget*>(watched);
        const QPoint at = pixelOf(static_cast<QMouseEvent*>(event)->position());
        updateCursor(*panel, panel->mapTo(this, at));
    }
    return QWidget::eventFilter(watched, event);
}

bool FormView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const kit::Point at = toPoint(help->pos());
        const std::string hint = form_.hintAt(at);
        const kit::Element* e = form_.elementAt(at);
        if (hint.empty() || !e)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(hint), this, toQRect(e->clientBounds()));
        return true;
    }
    return QWidget::event(event);
}

} // namespace bamso::host
