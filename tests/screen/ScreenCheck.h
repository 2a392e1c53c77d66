#pragma once

// What the player sees against what the game holds: the server's pixels as
// they stand after the game's own, incremental repaints, compared with the
// same screen once every widget has been repainted in full. A mismatch is a
// repaint the game forgot; the two screenshots and their difference are kept.

#include "XServer.h"

#include <QImage>
#include <QString>

#include <string>

class QWidget;

namespace bamso::screentest {

class ScreenCheck {
public:
    ScreenCheck(const XServer& x, QString artifactDir);

    // The screen as the game left it; empty when it equals a full repaint,
    // otherwise why not (and the images are saved under the step's name).
    std::string incrementalEqualsFull(const std::string& step);
    // The screen as the last comparison saw it.
    const QImage& lastScreen() const { return screen_; }

    // Where a widget's rectangle (in its own coordinates) lies on the screen,
    // in device pixels.
    static QRect onScreen(const QWidget& widget, const QRect& local);
    static QPoint onScreen(const QWidget& widget, QPoint local);

    void save(const QImage& image, const std::string& name) const;

private:
    const XServer& x_;
    QString dir_;
    QImage screen_;
    mutable int saved_ = 0;
};

} // namespace bamso::screentest
