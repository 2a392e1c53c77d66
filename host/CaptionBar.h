#pragma once

// The title bar the game draws itself for an information window shown inside
// the game window (on Wayland, where the compositor would put a separate
// window wherever it likes): the caption, a close box if the window has one,
// and dragging by it moves the window within the game window.

#include <QPoint>
#include <QWidget>

#include <functional>

namespace bamso::host {

class CaptionBar : public QWidget {
public:
    CaptionBar(const QString& caption, std::function<void()> close, QWidget* window);

    // The bar's height for the window's font.
    static int heightFor(const QWidget& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QPoint grab_;
};

} // namespace bamso::host
