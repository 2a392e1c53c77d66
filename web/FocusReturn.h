#pragma once

// Menus and boxes borrow the keyboard's focus; when they close it goes back
// to where it was (the game area, START, an object of the scene), so that
// the next key does what it did before.

#include "web/Browser.h"

namespace bamso::web {

// Focuses `saved` again if it is still on the page and showing.
void returnFocus(const val& saved);

} // namespace bamso::web
