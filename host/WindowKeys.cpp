/*
 * Binds window-wide shortcuts to the game's form model, and passes the model's focused control on
 * to the Qt widget that shows it.
 */
#include "host/WindowKeys.h"

#include "host/FormView.h"

#include <QKeySequence>
#include <QShortcut>

namespace bamso::host {

void installWindowKeys(QWidget& window, kit::Form& form)
{
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    // WindowShortcut fires while any widget in this window has focus, not only the widget that
    // owns the shortcut.
    help->setContext(Qt::WindowShortcut);
    // The lambda keeps a reference to the form, so the form must outlive the window that owns the
    // shortcut.
    QObject::connect(help, &QShortcut::activated, &window, [&form] { form.keyPress(kit::Key::F1); });
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &window);
    close->setContext(Qt::WindowShortcut);
    QObject::connect(close, &QShortcut::activated, &window, [&form] { form.close(); });
}

void focusModelControl(FormView& view, const kit::Form& form)
{
    // Does nothing when the model has no focused control or the view has no widget for it.
    if (const kit::Element* control = form.focusedControl())
        if (QWidget* w = view.widgetFor(*control))
            w->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace bamso::host
