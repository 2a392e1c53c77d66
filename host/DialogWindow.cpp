#include "host/DialogWindow.h"

#include "host/CaptionBar.h"
#include "host/DesktopWorkArea.h"
#include "host/WindowKeys.h"
#include "host/X11Frame.h"
#include "toolkit/SceneObjects.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QPalette>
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
    // Escape closes an information window, as its OK or close box does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { form_.close(); });
    // Tab reaches the buttons drawn on the window too.
    if (!kit::keyboardStops(form).empty())
        view_->playByKeyboard(false);
}

void DialogWindow::focusOnOpen()
{
    // Each opening starts on the default button, wherever the focus was left:
    // Enter then does what the window is for.
    for (kit::Element* e : form_.elements())
        if (e->kind() == kit::ElementKind::Button && static_cast<kit::Button*>(e)->isDefault())
            if (QWidget* w = view_->widgetFor(*e)) {
                w->setFocus(Qt::ActiveWindowFocusReason);
                return;
            }
    focusModelControl(view(), form_);
}

void DialogWindow::embedIn(QWidget& gameWindow)
{
    embedded_ = true;
    setParent(&gameWindow, Qt::Widget);
    const int caption = CaptionBar::heightFor(*this);
    const WindowLook look = windowLookFor(form_);
    std::function<void()> close;
    if (look.closeBox)
        close = [this] { form_.close(); };
    auto* bar = new CaptionBar(QString::fromStdString(form_.caption()), std::move(close), this);
    // A one-pixel border around the caption and the client area.
    bar->setGeometry(1, 1, form_.clientWidth(), caption);
    view_->move(1, 1 + caption);
    setFixedSize(form_.clientWidth() + 2, form_.clientHeight() + caption + 2);
    setAutoFillBackground(true);
    QPalette border = palette();
    border.setColor(QPalette::Window, Qt::black);
    setPalette(border);
    // Its keys work while the focus is in it, not all over the game window.
    for (QShortcut* shortcut : findChildren<QShortcut*>())
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    hide();
}

void DialogWindow::showForm()
{
    if (embedded_) {
        // Centred over the game window's client area the first time, or where
        // it was designed to be, in the game window's own coordinates.
        if (!form_.everShown()) {
            if (form_.placement() == kit::Placement::CentredFirstTime)
                form_.centreOver({0, 0, parentWidget()->width(), parentWidget()->height()});
            move(form_.left(), form_.top());
        }
        show();
        raise();
        form_.markShown();
        focusOnOpen();
        form_.app().setActiveForm(&form_);
        return;
    }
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
    focusOnOpen();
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
