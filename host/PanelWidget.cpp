#include "host/PanelWidget.h"

#include "host/QtLook.h"

#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace bamso::host {

namespace {
void drawBevel(QPainter& p, const QRect& r, kit::Bevel bevel)
{
    if (bevel == kit::Bevel::None || r.isEmpty())
        return;
    QColor light(Qt::white), dark(128, 128, 128);
    if (bevel == kit::Bevel::Lowered)
        std::swap(light, dark);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
} // namespace

PanelWidget::PanelWidget(kit::Panel& panel, const ElementPainter& painter, QWidget* parent)
    : QWidget(parent), panel_(panel), painter_(painter)
{
    setObjectName(QString::fromStdString(panel.name()));
    // Clicks, hints and menus are routed by the window, which sees through
    // the panel to what lies on it.
    setFocusPolicy(Qt::NoFocus);
    // It paints every pixel of its box, so the window need not paint beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    sync();
}

void PanelWidget::sync()
{
    setGeometry(panel_.left(), panel_.top(), panel_.width(), panel_.height());
    setVisible(panel_.visible());
}

void PanelWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setClipRegion(event->region());
    const QRect all = rect();
    p.fillRect(all, toQColor(panel_.colour()));
    drawBevel(p, all, panel_.outerBevel());
    const int inset = (panel_.outerBevel() == kit::Bevel::None ? 0 : 1) + panel_.borderWidth();
    drawBevel(p, all.adjusted(inset, inset, -inset, -inset), panel_.innerBevel());

    const qreal ratio = devicePixelRatioF();
    for (const kit::Element* e : panel_.form().graphicChildren(panel_)) {
        const QRect box(e->left(), e->top(), e->width(), e->height());
        if (e->visible() && event->region().intersects(box))
            painter_.paint(p, *e, ratio);
    }
}

} // namespace bamso::host
