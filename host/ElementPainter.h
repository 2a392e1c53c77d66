#pragma once

// Draws the graphic elements of a window (pictures, shapes, labels and speed
// buttons) the way the game's toolkit drew them. Windowed controls are real
// widgets and are not drawn here.

#include "host/PictureCache.h"
#include "toolkit/Form.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace bamso::host {

class ElementPainter {
public:
    explicit ElementPainter(PictureCache& pictures) : pictures_(pictures) {}

    // Draws the element in its box, in its container's coordinates. Hidden
    // elements are the caller's to skip.
    void paint(QPainter& p, const kit::Element& e, qreal devicePixelRatio) const;

    // The part of the element's box that painting it covers with opaque
    // pixels, whatever lies beneath; empty when that cannot be said.
    QRect opaqueArea(const kit::Element& e, qreal devicePixelRatio) const;

    // What a picture element asks of the cache: the part of its picture it
    // shows and the size it shows it at. Nothing when it has no picture.
    static std::optional<PictureRequest> requestFor(const kit::Image& image, qreal devicePixelRatio);

private:
    void paintImage(QPainter& p, const kit::Image& image, qreal ratio) const;
    void paintShape(QPainter& p, const kit::Shape& shape, qreal ratio) const;
    void paintLabel(QPainter& p, const kit::Label& label) const;
    void paintSpeedButton(QPainter& p, const kit::Button& button, qreal ratio) const;
    void paintHatch(QPainter& p, const QRect& box, const QColor& colour, qreal ratio) const;

    PictureCache& pictures_;
    // The hatched strip as last drawn: filling with a pattern brush is slow,
    // and the strip only changes with the window's size.
    struct Hatch {
        QRect box;
        QRgb colour = 0;
        QPointF brushOrigin;
        QImage image;
    };
    mutable Hatch hatch_;
};

} // namespace bamso::host
