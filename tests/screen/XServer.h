#pragma once

// The X server as the player's eyes and hands: what it shows (its own pixels,
// never a widget's idea of them), which pointer shape it shows, and real
// pointer events sent through the XTEST extension.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>

struct _XDisplay;

namespace bamso::screentest {

// A pointer shape as the server draws it: size, hot spot and pixels.
struct CursorLook {
    QImage image;
    QPoint hotSpot;
    bool operator==(const CursorLook& other) const { return hotSpot == other.hotSpot && image == other.image; }
};

class XServer {
public:
    // Opens a connection of its own to the display Qt uses.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    QSize screenSize() const;

    // Waits until the server has carried out everything Qt sent it, so that
    // what this connection reads next is what Qt has drawn so far.
    static void syncQt();

    // The screen's pixels in a rectangle of device pixels.
    QImage grab(const QRect& area) const;
    QImage grabAll() const { return grab(QRect(QPoint(0, 0), screenSize())); }
    CursorLook cursor() const;

    // Real pointer events, in device pixels of the screen.
    void moveTo(QPoint at) const;
    void click(QPoint at, int button = 1) const;
    void press(int button) const;
    void release(int button) const;
    // A key pressed and released, by its X key symbol (XK_F1, ...).
    void key(unsigned long keysym) const;

    // Destroys a window of another client, as a task bar's or xdotool's
    // "close" does: no question asked.
    void destroyWindow(unsigned long window) const;
    // Whether a window is there and mapped, all its ancestors too.
    bool isViewable(unsigned long window) const;

private:
    _XDisplay* display_ = nullptr;
};

} // namespace bamso::screentest
