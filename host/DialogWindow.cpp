#include "host/DialogWindow.h"

#include "host/WindowKeys.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

namespace bamso::host {

DialogWindow::DialogWindow(kit::Form& form, PictureCache& pictures)
    : QWidget(nullptr), form_(form), view_(new FormView(form, pictures, this))
{
    const WindowLook look = windowLookFor(form);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (look.closeBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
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
        if (form_.placement() == kit::Placement::CentredFirstTime) {
            const QRect area = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
            form_.centreOver({area.x(), area.y(), area.width(), area.height()});
        }
        move(form_.left(), form_.top());
    }
    show();
    raise();
    activateWindow();
    form_.markShown();
    focusModelControl(view(), form_);
    form_.app().setActiveForm(&form_);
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
