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
    // Scenery drawn in the background replaces its stand-in.
    picturesListener_ = pictures.addListener([this] { repaintAll(); });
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
    // The right button press has already opened the game's menu, if any.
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
