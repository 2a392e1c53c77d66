#include "host/WindowRoles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace bamso::host {

WindowRoles::WindowRoles()
{
    QCoreApplication::instance()->installEventFilter(this);
}

WindowRoles::~WindowRoles()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void WindowRoles::adopt(QWidget& window) const
{
    if (!owner_ || &window == owner_ || !window.isWindow())
        return;
    // Menus, tooltips and the like already have their owner.
    const Qt::WindowType type = window.windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return;
    // Both need their native windows; the game window has one once it exists.
    owner_->winId();
    window.winId();
    QWindow* handle = window.windowHandle();
    if (handle && !handle->transientParent())
        handle->setTransientParent(owner_->windowHandle());
}

bool WindowRoles::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window is mapped: the window manager
    // learns whose it is in time.
    if (event->type() == QEvent::Show && watched->isWidgetType())
        adopt(*static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

} // namespace bamso::host
