#pragma once

// What assistive technology is told about the game's windows. The scene's
// objects, the labels and the trophies are drawn, not widgets: here they
// become accessible children of the widget that draws them, named as the
// toolkit names them for every host. The information windows are dialogs,
// and the option commands are check and radio items.

namespace bamso::kit {
class Element;
}

namespace bamso::host {

class FormView;

// Registers the interfaces with Qt; once, after the application exists.
void installSceneAccessibility();

// The view's objects came or went, or moved.
void accessibleSceneChanged(FormView& view);
// The keyboard moved to another object of the view, or into the view.
void accessibleFocusMoved(FormView& view);
// A label drawn by the view (or one of its panels) has a new text.
void accessibleTextChanged(FormView& view, const kit::Element& label);

} // namespace bamso::host
