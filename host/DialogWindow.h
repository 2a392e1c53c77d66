#pragma once

// An information window (About, Billboard): a fixed-size top-level window
// whose client area is the form's. Closing it only hides it.

#include "host/FormWindow.h"
#include "host/WindowLook.h"

#include <QWidget>

namespace bamso::host {

class DialogWindow : public QWidget, public FormWindow {
public:
    DialogWindow(kit::Form& form, PictureCache& pictures);

    QWidget& widget() override { return *this; }
    FormView& view() override { return *view_; }
    void showForm() override;
    void hideForm() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    kit::Form& form_;
    FormView* view_;
};

} // namespace bamso::host
