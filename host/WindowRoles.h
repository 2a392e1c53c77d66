#pragma once

// Every other top-level window of the game belongs to the game window: About,
// Billboard, the help window and the message boxes are its dialogs. The
// window manager (or the Wayland compositor) then keeps them above it, gives
// them no task-bar entries of their own and places them by it.

#include <QObject>
#include <QPointer>

class QWidget;

namespace bamso::host {

class WindowRoles : public QObject {
public:
    // Watches the application's windows as they are shown.
    WindowRoles();
    ~WindowRoles() override;
    WindowRoles(const WindowRoles&) = delete;
    WindowRoles& operator=(const WindowRoles&) = delete;

    // The window the others belong to.
    void setOwner(QWidget* gameWindow) { owner_ = gameWindow; }
    QWidget* owner() const { return owner_; }
    // Makes the window a dialog of the game window now, before it is shown
    // (for windows placed by the game window's screen).
    void adopt(QWidget& window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> owner_;
};

} // namespace bamso::host
