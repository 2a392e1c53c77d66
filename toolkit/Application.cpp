#include "Application.h"

#include "Form.h"

#include <algorithm>

namespace kit {

void Application::deferError(std::string text)
{
    pendingErrors_.push_back(std::move(text));
    if (depth_ == 0)
        afterEvent();
}

void Application::afterEvent()
{
    if (onEventDone)
        onEventDone();
    // Each box may run events of its own; those queue their own errors.
    auto errors = std::move(pendingErrors_);
    pendingErrors_.clear();
    for (const auto& text : errors)
        platform_.messageBox(title_, text, BoxIcon::Error);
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

} // namespace kit

namespace kit {

Form* Application::form(const std::string& name) const
{
    for (Form* f : forms_)
        if (f->name() == name)
            return f;
    return nullptr;
}

} // namespace kit
