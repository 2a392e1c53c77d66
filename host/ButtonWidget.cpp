#include "host/ButtonWidget.h"

#include "host/QtLook.h"
#include "toolkit/Form.h"

#include <QIcon>
#include <QPalette>

namespace bamso::host {

ButtonWidget::ButtonWidget(kit::Button& button, PictureCache& pictures, QWidget* parent)
    : QPushButton(parent), button_(button), pictures_(pictures)
{
    setObjectName(QString::fromStdString(button.name()));
    setFocusPolicy(Qt::StrongFocus);
    // Enter presses the button that has the focus, as on Windows.
    setAutoDefault(true);
    setDefault(button.isDefault());
    // A shape of its own, or it would show whatever its panel shows.
    setCursor(button.handCursor() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    connect(this, &QPushButton::clicked, this, [this] { button_.press(); });
    sync();
}

void ButtonWidget::sync()
{
    setGeometry(button_.left(), button_.top(), button_.width(), button_.height());
    setVisible(button_.visible());
    setText(QString::fromStdString(button_.caption()));
    setEnabled(button_.enabled());
    setFont(toQFont(button_.font()));
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, toQColor(button_.font().colour));
    setPalette(pal);

    const kit::OptionalPicture& glyph = button_.glyph();
    if (!glyph) {
        setIcon({});
        return;
    }
    // A glyph twice as wide as high holds the normal and the disabled look.
    const bool pair = glyph->width == 2 * glyph->height;
    const int w = pair ? glyph->height : glyph->width;
    const QSize size(w, glyph->height);
    const qreal ratio = devicePixelRatioF();
    QIcon icon;
    icon.addPixmap(pictures_.pixmap({*glyph, QRect({0, 0}, size), size, ratio, true}), QIcon::Normal);
    if (pair)
        icon.addPixmap(pictures_.pixmap({*glyph, QRect({w, 0}, size), size, ratio, true}), QIcon::Disabled);
    setIcon(icon);
    setIconSize(size);
}

void ButtonWidget::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    button_.form().setFocus(&button_);
}

} // namespace bamso::host
