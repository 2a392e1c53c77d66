/*
 * Answers the game's platform calls on the simulated machine: pauses move the virtual clock and
 * are logged, help and shell requests are only logged, and a message box blocks in the modal loop
 * until it is dismissed. zOrder_ lists the visible windows bottom first, and showing or hiding a
 * window keeps that list in step with the active window.
 */
#include "sim/SimPlatform.h"

#include <algorithm>

namespace bamso::sim {

const char* iconName(kit::BoxIcon icon)
{
    switch (icon) {
    case kit::BoxIcon::Warning: return "warning";
    case kit::BoxIcon::Information: return "information";
    case kit::BoxIcon::Error: return "error";
    }
    return "error";
}

SimPlatform::SimPlatform(ModalLoop& modal) : modal_(modal) {}

void SimPlatform::sleep(int ms)
{
    events.record("sleep", ms);
    clock.pause(ms);
}

void SimPlatform::messageBox(const std::string& caption, const std::string& text, kit::BoxIcon icon)
{
    modal_.runBox({caption, text, icon});
}

void SimPlatform::help(const std::string& file, int command, int data)
{
    Json request = Json::object();
    request.set("file", file);
    request.set("command", command);
    request.set("data", data);
    events.record("help", std::move(request));
}

void SimPlatform::shellOpen(const std::string& address)
{
    events.record("shell", address);
}

void SimPlatform::toFront(kit::Form& form)
{
    // Erasing first keeps each window listed at most once, so a repeated call moves it to the top
    // instead of adding a duplicate.
    std::erase(zOrder_, &form);
    zOrder_.push_back(&form);
}

void SimPlatform::showWindow(kit::Form& form)
{
    if (!form.visible()) {
        switch (form.placement()) {
        case kit::Placement::OverWorkArea:
            form.centreOver(workArea);
            form.placeOver(workArea);
            break;
        case kit::Placement::CentredFirstTime:
            if (!form.everShown())
                form.centreOver(workArea);
            break;
        case kit::Placement::AsDesigned:
            break;
        }
        form.markShown();
    }
    activate(form);
}

void SimPlatform::hideWindow(kit::Form& form)
{
    if (!form.visible())
        return;
    form.markHidden();
    std::erase(zOrder_, &form);
    if (!form.active())
        return;
    // The hidden form is already out of zOrder_, so the topmost window left becomes active, or
    // none when the list is empty.
    form.app().setActiveForm(zOrder_.empty() ? nullptr : zOrder_.back());
}

void SimPlatform::activate(kit::Form& form)
{
    toFront(form);
    form.app().setActiveForm(&form);
}

} // namespace bamso::sim
