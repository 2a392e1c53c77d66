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

void execPopup(const kit::Menu& menu, QPoint globalPos, QWidget* parent)
{
    kit::MenuItem* chosen = nullptr;
    {
        const auto qmenu = buildPopup(menu, parent);
        chosen = itemOf(qmenu->exec(globalPos));
    }
    // The command runs after the menu has gone, as it always did.
    if (chosen && chosen->items().empty())
        chosen->choose();
}

} // namespace bamso::host
