/*
 * Paints a navy bar with the window's caption in bold white and moves its parent window when it is
 * dragged with the left button. The constructor adds a close box only when it is given a close
 * callback, and resizeEvent finds that box by its object name to keep it at the bar's right end. A
 * press stores the offset between the cursor and the window, and each move places the window at
 * the cursor less that offset.
 */
#include "host/CaptionBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace bamso::host {

namespace {
// The classic active caption: navy, with white bold text.
const QColor kCaption(0, 0, 128);
constexpr int kPadding = 3;
} // namespace

CaptionBar::CaptionBar(const QString& caption, std::function<void()> close, QWidget* window)
    : QWidget(window), caption_(caption)
{
    setObjectName(QStringLiteral("CaptionBar"));
    setCursor(Qt::ArrowCursor);
    if (close) {
        auto* box = new QToolButton(this);
        box->setObjectName(QStringLiteral("CloseBox"));
        box->setText(QStringLiteral("\u00d7"));
        box->setFocusPolicy(Qt::NoFocus);
        box->setToolTip(QStringLiteral("Close"));
        // The box fills the bar's height less the padding above and below, and is two pixels wider
        // than it is high.
        const int side = heightFor(*window) - 2 * kPadding;
        box->setFixedSize(side + 2, side);
        connect(box, &QToolButton::clicked, this, [close = std::move(close)] { close(); });
        // At the bar's right end (resizeEvent).
    }
}

int CaptionBar::heightFor(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).height() + 2 * kPadding + 2;
}

void CaptionBar::resizeEvent(QResizeEvent*)
{
    if (auto* box = findChild<QToolButton*>(QStringLiteral("CloseBox")))
        box->move(width() - box->width() - kPadding, kPadding);
}

void CaptionBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kCaption);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(kPadding + 2, 0, -kPadding, 0), Qt::AlignVCenter | Qt::AlignLeft, caption_);
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        grab_ = event->globalPosition().toPoint() - parentWidget()->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    QWidget* window = parentWidget();
    QWidget* owner = window->parentWidget();
    QPoint at = event->globalPosition().toPoint() - grab_;
    // The caption stays within the game window, where it can be grabbed again.
    if (owner) {
        // At least 40 pixels of the window stay inside the owner's width. Example: a 300-wide
        // window in a 640-wide game window may go from x = -260 to x = 600, and vertically from 0
        // down to the owner's height less the bar's.
        at.setX(std::clamp(at.x(), -window->width() + 40, owner->width() - 40));
        at.setY(std::clamp(at.y(), 0, owner->height() - height()));
    }
    window->move(at);
}

} // namespace bamso::host
