#include "host/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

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

void execPopup(const kit::Menu& menu, QPoint globalPos, QWidget* parent, PopupSelection selection)
{
    kit::MenuItem* chosen = nullptr;
    {
        const auto qmenu = buildPopup(menu, parent);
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
        if (selection == PopupSelection::FirstEnabled) {
            // Marked once the menu shows: a hidden menu forgets its mark.
            QMenu* shown = qmenu.get();
            QMetaObject::invokeMethod(
                shown,
                [shown] {
                    for (QAction* a : shown->actions())
                        if (a->isEnabled() && !a->isSeparator()) {
                            shown->setActiveAction(a);
                            break;
                        }
                },
                Qt::QueuedConnection);
        }
        chosen = itemOf(qmenu->exec(at));
    }
    // The command runs after the menu has gone, as it always did.
    if (chosen && chosen->items().empty())
        chosen->choose();
}

} // namespace bamso::host
