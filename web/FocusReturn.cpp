/*
 * Refocuses the saved element only when it is attached, is not the body, and is laid out with at
 * least one box.
 */
#include "web/FocusReturn.h"

namespace bamso::web {

void returnFocus(const val& saved)
{
    if (saved.isNull() || saved.isUndefined() || !saved["isConnected"].as<bool>())
        return;
    if (saved.strictlyEquals(document()["body"]) || saved.call<val>("getClientRects")["length"].as<int>() == 0)
        return;
    saved.call<void>("focus");
}

} // namespace bamso::web
