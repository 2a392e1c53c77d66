#include "host/ElementPainter.h"

#include "host/QtLook.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

#include <cmath>

namespace bamso::host {

namespace {
QRect toQRect(const kit::Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}
} // namespace

std::optional<PictureRequest> ElementPainter::requestFor(const kit::Image& image, qreal ratio)
{
    const kit::OptionalPicture& picture = image.picture();
    if (!picture || image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    PictureRequest r{*picture, {}, {image.width(), image.height()}, ratio, image.transparent()};
    if (!image.stretch()) {
        // Natural size from the top-left corner, clipped to the box.
        const QSize shown(qMin(picture->width, image.width()), qMin(picture->height, image.height()));
        r.part = QRect(QPoint(0, 0), shown);
        r.size = shown;
    }
    return r;
}

void ElementPainter::paint(QPainter& p, const kit::Element& e, qreal ratio) const
{
    switch (e.kind()) {
    case kit::ElementKind::Image:
        paintImage(p, static_cast<const kit::Image&>(e), ratio);
        break;
    case kit::ElementKind::Shape:
        paintShape(p, static_cast<const kit::Shape&>(e), ratio);
        break;
    case kit::ElementKind::Label:
        paintLabel(p, static_cast<const kit::Label&>(e));
        break;
    case kit::ElementKind::Button:
        if (!e.isWindowed())
            paintSpeedButton(p, static_cast<const kit::Button&>(e), ratio);
        break;
    case kit::ElementKind::Panel:
    case kit::ElementKind::Memo:
        break;
    }
}

QRect ElementPainter::opaqueArea(const kit::Element& e, qreal ratio) const
{
    // At a fractional ratio a picture's edges fall between device pixels.
    if (e.kind() != kit::ElementKind::Image || ratio != std::floor(ratio))
        return {};
    const auto request = requestFor(static_cast<const kit::Image&>(e), ratio);
    if (!request)
        return {};
    // The very pixmap paintImage draws, from the cache.
    bool standIn = false;
    const QPixmap pixmap = pictures_.pixmap(*request, &standIn);
    if (pixmap.isNull() || pixmap.hasAlphaChannel())
        return {};
    return QRect(QPoint(e.left(), e.top()), standIn ? request->size : pixmap.deviceIndependentSize().toSize());
}

void ElementPainter::paintImage(QPainter& p, const kit::Image& image, qreal ratio) const
{
    const auto request = requestFor(image, ratio);
    if (!request)
        return;
    bool standIn = false;
    const QPixmap pixmap = pictures_.pixmap(*request, &standIn);
    if (pixmap.isNull())
        return;
    if (!standIn) {
        p.drawPixmap(QPoint(image.left(), image.top()), pixmap);
        return;
    }
    // The bitmap stretched for a moment, until its sharp picture is ready;
    // smoothing it would hold up the first frame of a large window.
    p.drawPixmap(QRectF(QPointF(image.left(), image.top()), QSizeF(request->size)), pixmap, QRectF(pixmap.rect()));
}

void ElementPainter::paintShape(QPainter& p, const kit::Shape& shape, qreal ratio) const
{
    const QRect box = toQRect(shape.bounds());
    if (box.isEmpty())
        return;
    p.save();
    if (shape.type() == kit::ShapeType::Circle) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(toQColor(shape.fillColour()));
        p.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        // The hatch lies over whatever is drawn beneath; only the lines are
        // painted. Its pattern is anchored to the window, as a brush is.
        if (shape.fill() == kit::FillStyle::RisingHatch)
            paintHatch(p, box, toQColor(shape.fillColour()), ratio);
        else
            p.fillRect(box, toQColor(shape.fillColour()));
        // The outline runs along the inside of the box: centred on its edge
        // it would stray half a pixel outside, which on a scaled screen is a
        // row of device pixels that repaints of the box alone do not reach.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.restore();
}

void ElementPainter::paintHatch(QPainter& p, const QRect& box, const QColor& colour, qreal ratio) const
{
    const QBrush brush(colour, Qt::BDiagPattern);
    // On a sharper screen Qt lays the pattern on device pixels in a way an
    // image drawn ahead would not repeat exactly: fill as is.
    if (ratio != 1.0) {
        p.fillRect(box, brush);
        return;
    }
    Hatch& h = hatch_;
    if (h.image.isNull() || h.box != box || h.colour != colour.rgba() || h.brushOrigin != p.brushOrigin()) {
        // The same fill on a clear ground, the pattern lying where it lies in
        // the window; drawn over the window it leaves the same pixels.
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter hp(&image);
        hp.translate(-box.topLeft());
        hp.setBrushOrigin(p.brushOrigin());
        hp.fillRect(box, brush);
        hp.end();
        h = {box, colour.rgba(), p.brushOrigin(), std::move(image)};
    }
    p.drawImage(box.topLeft(), h.image);
}

void ElementPainter::paintLabel(QPainter& p, const kit::Label& label) const
{
    if (label.text().empty())
        return;
    const QRect box = toQRect(label.bounds());
    p.save();
    p.setFont(toQFont(label.font()));
    p.setPen(toQColor(label.font().colour));
    const QString text = QString::fromStdString(label.text());
    if (label.wordWrap()) {
        p.setClipRect(box, Qt::IntersectClip);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    } else {
        // A one-line label is as wide as its text. The sizes in the window
        // descriptions were measured in the old font; ours may run a pixel
        // or two longer, and the text must not lose its last letter.
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    p.restore();
}

void ElementPainter::paintSpeedButton(QPainter& p, const kit::Button& button, qreal ratio) const
{
    const QRect box = toQRect(button.bounds());
    qDrawShadePanel(&p, box, QApplication::palette(), false, 1);
    const kit::OptionalPicture& glyph = button.glyph();
    if (!glyph)
        return;
    // A glyph twice as wide as high holds the normal and the disabled look.
    const bool pair = glyph->width == 2 * glyph->height;
    const int w = pair ? glyph->height : glyph->width;
    const QRect part(pair && !button.enabled() ? w : 0, 0, w, glyph->height);
    const QPixmap pixmap = pictures_.pixmap({*glyph, part, part.size(), ratio, true});
    if (!pixmap.isNull())
        p.drawPixmap(box.left() + (box.width() - w) / 2, box.top() + (box.height() - glyph->height) / 2, pixmap);
}

} // namespace bamso::host
