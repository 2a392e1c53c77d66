#include "host/FormView.h"

#include "host/ButtonWidget.h"
#include "host/MemoWidget.h"
#include "host/PanelWidget.h"
#include "host/PopupMenu.h"
#include "host/QtLook.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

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
} // namespace

FormView::FormView(kit::Form& form, PictureCache& pictures, QWidget* parent)
    : QWidget(parent), form_(form), pictures_(pictures), painter_(pictures)
{
    setObjectName(QString::fromStdString(form.name()));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Everything is drawn here; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (kit::Element* e : form.windowedControls())
        addControl(*e, this);
    form.setObserver(this);
}

FormView::~FormView()
{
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
    // Only the area that changed; Qt repaints the controls lying in it too.
    update(toQRect(r));
}

void FormView::elementChanged(kit::Element& e)
{
    syncControl(e);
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
    updateCursor(pixelOf(event->position()));
    QWidget::mouseMoveEvent(event);
}

void FormView::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button press has already opened the game's menu, if any.
    event->accept();
}

void FormView::updateCursor(QPoint clientPos)
{
    // Controls without a cursor of their own show this one too.
    const kit::Element* e = form_.elementAt(toPoint(clientPos));
    const Qt::CursorShape shape = !e ? surfaceCursor_ : e->handCursor() ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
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
