#pragma once

// The game's main window: the menu bar and the playing field, always covering
// the screen's work area (on Wayland: maximised, which the compositor fits
// to the work area). The game computes with the window's outer size and
// place as its own frame had them; here they are worked out from the real
// client area, so the game's arithmetic finds the client area where it is.

#include "host/FormWindow.h"
#include "host/MenuBarBinder.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QScreen;

namespace bamso::host {

class WorkAreaWatch;

class GameWindow : public QMainWindow, public FormWindow {
public:
    GameWindow(kit::Form& form, PictureCache& pictures);
    ~GameWindow() override;

    QWidget& widget() override { return *this; }
    FormView& view() override { return *view_; }
    MenuBarBinder& menus() { return *menus_; }
    void showForm() override;
    void hideForm() override;

    // Puts the frame over the work area of the window's screen.
    void placeOverWorkArea();
    // Covers the given area instead of the screen's own work area, for screens
    // that cannot report theirs (and for trying odd screens out).
    void setWorkArea(std::optional<QRect> area);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The model takes the real client area's size and screen place.
    void syncModel();
    void placeSoon();
    void followScreen(QScreen* screen);

    kit::Form& form_;
    FormView* view_;
    std::unique_ptr<MenuBarBinder> menus_;
    QScreen* watchedScreen_ = nullptr;
    bool placing_ = false;
    std::optional<QRect> workArea_;
    // On Wayland the window cannot place itself: it asks to be maximised.
    bool compositorPlaces_;
    // Qt tells of a changed work area only while there is one monitor.
    std::unique_ptr<WorkAreaWatch> workAreaWatch_;
};

} // namespace bamso::host
