#pragma once

// An information window (About, Billboard): a fixed-size dialog of the game
// window whose client area is the form's. Closing it only hides it.

#include "host/FormWindow.h"
#include "host/WindowLook.h"

#include <QWidget>

class QScreen;

namespace bamso::host {

class DialogWindow : public QWidget, public FormWindow {
public:
    DialogWindow(kit::Form& form, PictureCache& pictures);

    QWidget& widget() override { return *this; }
    FormView& view() override { return *view_; }
    void showForm() override;
    void hideForm() override;

    // Makes it a window inside the game window, with a caption bar of its
    // own: for Wayland, where the compositor alone places separate windows.
    void embedIn(QWidget& gameWindow);
    bool embedded() const { return embedded_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QScreen* gameScreen() const;
    void focusOnOpen();

    kit::Form& form_;
    FormView* view_;
    bool embedded_ = false;
};

} // namespace bamso::host
