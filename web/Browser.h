#pragma once

// The little the game needs from the browser beyond what emscripten::val
// reaches by itself: listening to DOM events from C++, and waiting for the
// next event or a moment without holding the page up.

#include <emscripten/val.h>

#include <functional>
#include <string>

namespace bamso::web {

using emscripten::val;

// Runs the listener for each event of the type at the target. The listener
// runs straight from the browser's own dispatch, maybe while the game waits
// in a pause or a box: it may read the event and stop its default action, and
// should leave the game's work to the event queue.
int listen(const val& target, const std::string& type, std::function<void(val event)> listener);
void unlisten(int id);

// Yields to the browser until `ms` have passed (negative: no limit) or
// wakeUp() is called, whichever comes first.
void waitForWakeUp(double ms);
void wakeUp();

// The browser's clock in milliseconds, never going backwards.
double now();

// DOM helpers.
val document();
val createElement(const std::string& tag, const std::string& className = {});
void setStyle(const val& element, const std::string& property, const std::string& value);
void setBox(const val& element, int left, int top, int width, int height);
void setAttribute(const val& element, const std::string& name, const std::string& value);

} // namespace bamso::web
