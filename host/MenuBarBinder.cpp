#include "host/MenuBarBinder.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <utility>

namespace bamso::host {

MenuBarBinder::MenuBarBinder(const kit::Menu& menu, QMenuBar& bar)
{
    for (kit::MenuItem* top : menu.items()) {
        QMenu* qmenu = bar.addMenu(QString::fromStdString(top->caption()));
        qmenu->setObjectName(QString::fromStdString(top->name()));
        bind(*top, qmenu->menuAction());
        addItems(*qmenu, *top);
    }
    syncAll();
}

void MenuBarBinder::addItems(QMenu& qmenu, const kit::MenuItem& parent)
{
    // Radio items of one group show as radio items; the group never decides
    // anything, the game does.
    std::map<int, QActionGroup*> groups;
    for (kit::MenuItem* item : parent.items()) {
        if (item->isSeparator()) {
            bind(*item, qmenu.addSeparator());
            continue;
        }
        if (!item->items().empty()) {
            QMenu* sub = qmenu.addMenu(QString::fromStdString(item->caption()));
            bind(*item, sub->menuAction());
            addItems(*sub, *item);
            continue;
        }
        QAction* action = bind(*item, qmenu.addAction(QString::fromStdString(item->caption())));
        if (item->radioItem()) {
            QActionGroup*& group = groups[item->groupIndex()];
            if (!group) {
                group = new QActionGroup(&qmenu);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        QObject::connect(action, &QAction::triggered, action, [this, item] {
            item->choose();
            // Qt has toggled the mark on its own; the game's word is final.
            syncAll();
        });
    }
}

QAction* MenuBarBinder::bind(kit::MenuItem& item, QAction* action)
{
    action->setObjectName(QString::fromStdString(item.name()));
    action->setCheckable(item.radioItem() || item.checked());
    actions_[&item] = action;
    return action;
}

QAction* MenuBarBinder::actionFor(const kit::MenuItem& item) const
{
    auto it = actions_.find(&item);
    return it == actions_.end() ? nullptr : it->second;
}

void MenuBarBinder::sync(const kit::MenuItem& item)
{
    QAction* action = actionFor(item);
    if (!action || item.isSeparator())
        return;
    action->setEnabled(item.enabled());
    if (item.checked() && !action->isCheckable())
        action->setCheckable(true);
    if (!action->isCheckable())
        return;
    action->setChecked(item.checked());
    // A screen reader hears of a new mark (Qt may have moved the mark itself
    // before the game had its word: the game's mark is compared with the one
    // last told).
    const auto told = marksTold_.find(&item);
    const bool moved = told != marksTold_.end() && told->second != item.checked();
    marksTold_[&item] = item.checked();
    if (moved && QAccessible::isActive()) {
        QAccessible::State mark;
        mark.checked = true;
        QAccessibleStateChangeEvent event(action, mark);
        QAccessible::updateAccessibility(&event);
    }
}

void MenuBarBinder::syncAll()
{
    for (const auto& [item, action] : actions_)
        sync(*item);
}

} // namespace bamso::host
