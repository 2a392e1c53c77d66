#pragma once

// A modal message box on the page (role "alertdialog"): caption, icon, text and
// one OK button, over a shield that keeps the pointer from the windows beneath.

#include "toolkit/Geometry.h"
#include "toolkit/Platform.h"
#include "web/Browser.h"

#include <functional>
#include <string>
#include <vector>

namespace bamso::web {

class MessageBoxPage {
public:
    // `depth` counts the boxes already open beneath this one.
    MessageBoxPage(val parent, const std::string& caption, const std::string& text, kit::BoxIcon icon,
                   const kit::Rect& area, int depth, std::function<void()> onDismiss);
    ~MessageBoxPage();
    MessageBoxPage(const MessageBoxPage&) = delete;
    MessageBoxPage& operator=(const MessageBoxPage&) = delete;

    bool dismissed() const { return dismissed_; }

private:
    void dismiss();

    val shield_;
    val box_;
    val focusBefore_;
    std::vector<int> listeners_;
    std::function<void()> onDismiss_;
    bool dismissed_ = false;
};

const char* iconName(kit::BoxIcon icon);

} // namespace bamso::web
