#include "host/DialogWindow.h"

#include "host/DesktopWorkArea.h"
#include "host/WindowKeys.h"
#include "host/X11Frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

namespace bamso::host {

DialogWindow::DialogWindow(kit::Form& form, PictureCache& pictures)
    : QWidget(nullptr), form_(form), view_(new FormView(form, pictures, this))
{
    const WindowLook look = windowLookFor(form);
    setWindowFlags(windowFlagsFor(look, true));
    setWindowTitle(QString::fromStdString(form.caption()));
    setObjectName(QString::fromStdString(form.name()));
    view_->setSurfaceCursor(look.surfaceCursor);
    view_->setGeometry(0, 0, form.clientWidth(), form.clientHeight());
    setFixedSize(form.clientWidth(), form.clientHeight());
    installWindowKeys(*this, form);
}

void DialogWindow::showForm()
{
    if (!form_.everShown()) {
        // Centred the first time, or where it was designed to be; afterwards
        // where the player left it.
        // The monitor is the game window's, the one the player is looking at.
        if (form_.placement() == kit::Placement::CentredFirstTime) {
            const QRect area = workAreaOf(*gameScreen());
            form_.centreOver({area.x(), area.y(), area.width(), area.height()});
        }
        QPoint at(form_.left(), form_.top());
        // The game's place is the frame's; before the window manager has
        // framed the window, Qt places its client area there. The game
        // window's frame tells how much the frame will add.
        if (const QWindow* handle = windowHandle())
            if (QWindow* owner = handle->transientParent())
                if (const std::optional<QMargins> frame = measuredFrameMargins(*owner))
                    at += QPoint(frame->left(), frame->top());
        move(at);
    }
    restrictFrameFunctions(*this, windowLookFor(form_));
    show();
    raise();
    activateWindow();
    form_.markShown();
    focusModelButton(view(), form_);
    form_.app().setActiveForm(&form_);
}

QScreen* DialogWindow::gameScreen() const
{
    // The window it belongs to is the game window.
    if (const QWindow* handle = windowHandle())
        if (const QWindow* owner = handle->transientParent())
            if (owner->screen())
                return owner->screen();
    return screen() ? screen() : QGuiApplication::primaryScreen();
}

void DialogWindow::hideForm()
{
    hide();
    form_.markHidden();
}

bool DialogWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        form_.app().setActiveForm(&form_);
    return QWidget::event(event);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    form_.close();
}

void DialogWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        form_.setPosition(frameGeometry().x(), frameGeometry().y());
}

} // namespace bamso::host
