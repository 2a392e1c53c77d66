#include "Application.h"

#include "Form.h"

#include <algorithm>
#include <utility>

namespace bamso::kit {

void Application::deferError(std::string text)
{
    pendingErrors_.push_back(std::move(text));
    if (depth_ == 0)
        afterEvent();
}

void Application::afterEvent()
{
    // Each box runs events of its own; those show their own errors.
    auto errors = std::move(pendingErrors_);
    pendingErrors_.clear();
    for (const auto& text : errors)
        messageBox(title_, text, BoxIcon::Error);
    if (onEventDone)
        onEventDone();
}

void Application::messageBox(const std::string& caption, const std::string& text, BoxIcon icon)
{
    // The handler waiting here is suspended with its errors; the box's loop
    // starts afresh and gets them back when the box closes.
    const int depth = std::exchange(depth_, 0);
    auto waiting = std::exchange(pendingErrors_, {});
    struct Restore {
        Application& app;
        int depth;
        std::vector<std::string>& waiting;
        ~Restore()
        {
            app.depth_ = depth;
            // Errors a closing loop still owes go after those of the handler.
            waiting.insert(waiting.end(), app.pendingErrors_.begin(), app.pendingErrors_.end());
            app.pendingErrors_ = std::move(waiting);
        }
    } restore{*this, depth, waiting};
    platform_.messageBox(caption, text, icon);
}

void Application::helpCommand(int command, int data)
{
    platform_.help(helpFile_, command, data);
}

void Application::addForm(Form& form)
{
    forms_.push_back(&form);
}

void Application::removeForm(Form& form)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
    if (active_ == &form)
        active_ = nullptr;
}

void Application::setActiveForm(Form* form)
{
    if (form == active_)
        return;
    active_ = form;
    if (form && form->onActivate)
        dispatch(form->onActivate);
}

} // namespace bamso::kit

namespace bamso::kit {

Form* Application::form(const std::string& name) const
{
    for (Form* f : forms_)
        if (f->name() == name)
            return f;
    return nullptr;
}

} // namespace bamso::kit
