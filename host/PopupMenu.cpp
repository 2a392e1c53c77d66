#include "host/PopupMenu.h"

#include "host/XcbReply.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QRegion>
#include <QVariant>

#include <xcb/xcb.h>

namespace bamso::host {

namespace {
void addItems(QMenu& qmenu, const std::vector<kit::MenuItem*>& items)
{
    for (kit::MenuItem* item : items) {
        if (item->isSeparator()) {
            qmenu.addSeparator();
            continue;
        }
        const QString caption = QString::fromStdString(item->caption());
        QAction* action = nullptr;
        if (item->items().empty()) {
            action = qmenu.addAction(caption);
        } else {
            QMenu* sub = qmenu.addMenu(caption);
            addItems(*sub, item->items());
            action = sub->menuAction();
        }
        action->setData(QVariant::fromValue(static_cast<void*>(item)));
        action->setEnabled(item->enabled());
        if (item->checked()) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}
// Where the menu and the submenus opened from it were on the screen, in
// global coordinates, as they close.
void trackPlaces(QMenu& menu, QRegion& places)
{
    QObject::connect(&menu, &QMenu::aboutToHide, &menu, [&menu, &places] { places += menu.geometry(); });
    for (QMenu* sub : menu.findChildren<QMenu*>())
        QObject::connect(sub, &QMenu::aboutToHide, sub, [sub, &places] { places += sub->geometry(); });
}

// The window under a closed menu drawn again, and the display server made to
// carry it out, before the command runs: a command may hold the game still
// (the honey's pause), and the menu, its chosen line lit, would stay on the
// screen all that while. What the command changes shows once it has ended.
void clearFromScreen(const QRegion& places, QWidget* parent)
{
    if (!parent || places.isEmpty())
        return;
    // The widget that opened the menu, and those inside it, painted anew
    // where the menu was.
    parent->repaint(places.translated(-parent->mapToGlobal(QPoint(0, 0))));
    // A round trip: the menu's unmapping and the repaint have reached the X
    // server and been carried out when it answers. (Other platforms, the
    // offscreen one among them, may answer for X without a connection.)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* c = x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection() : nullptr)
        XcbReply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}
} // namespace

std::unique_ptr<QMenu> buildPopup(const kit::Menu& menu, QWidget* parent)
{
    auto qmenu = std::make_unique<QMenu>(parent);
    qmenu->setObjectName(QString::fromStdString(menu.name()));
    addItems(*qmenu, menu.items());
    return qmenu;
}

kit::MenuItem* itemOf(const QAction* action)
{
    return action ? static_cast<kit::MenuItem*>(action->data().value<void*>()) : nullptr;
}

QPoint popupPlace(QPoint at, QSize size, const QRect& bounds)
{
    if (at.y() + size.height() > bounds.bottom() + 1 && at.y() - size.height() >= bounds.top())
        at.ry() -= size.height();
    if (at.x() + size.width() > bounds.right() + 1 && at.x() - size.width() >= bounds.left())
        at.rx() -= size.width();
    return at;
}

void execPopup(const kit::Menu& menu, QPoint globalPos, QWidget* parent)
{
    kit::MenuItem* chosen = nullptr;
    QRegion places;
    {
        const auto qmenu = buildPopup(menu, parent);
        trackPlaces(*qmenu, places);
        // The game window covers the work area, so a menu that would run past
        // it opens the other way, as at the screen's edge. On Wayland this is
        // the only edge the game knows: its window's place on the screen is
        // the compositor's secret.
        QPoint at = globalPos;
        if (parent) {
            const QWidget* window = parent->window();
            at = popupPlace(globalPos, qmenu->sizeHint(),
                            QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        }
        chosen = itemOf(qmenu->exec(at));
    }
    // The command runs after the menu has gone, as it always did.
    if (chosen && chosen->items().empty()) {
        clearFromScreen(places, parent);
        chosen->choose();
    }
}

} // namespace bamso::host
