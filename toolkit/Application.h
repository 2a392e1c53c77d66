#pragma once

#include "Platform.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace bamso::kit {

class Form;

// The application object: title, help file, the window set, and the one entry
// through which every event reaches a handler.
class Application {
public:
    explicit Application(Platform& platform) : platform_(platform) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Platform& platform() const { return platform_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& helpFile() const { return helpFile_; }
    void setHelpFile(std::string file) { helpFile_ = std::move(file); }

    // Runs one event's handler. An error escaping it ends the handler and is
    // shown in an error box once the outermost handler has ended; the program
    // carries on.
    template <class F>
    void dispatch(F&& handler)
    {
        {
            // Left however the handler ends, by something other than an
            // error too, so that the next event is outermost again.
            const InHandler inHandler(depth_);
            try {
                handler();
            } catch (const std::exception& e) {
                deferError(e.what());
            }
        }
        if (depth_ == 0)
            afterEvent();
    }
private:
    struct InHandler {
        explicit InHandler(int& depth) : depth_(depth) { ++depth_; }
        ~InHandler() { --depth_; }
        InHandler(const InHandler&) = delete;
        InHandler& operator=(const InHandler&) = delete;
        int& depth_;
    };

public:
    // Queues an error box for when the outermost handler has ended.
    void deferError(std::string text);
    bool inHandler() const { return depth_ > 0; }
    // Error boxes owed by the handlers of the event loop running now (a box's
    // own loop starts with none).
    std::size_t errorsWaiting() const { return pendingErrors_.size(); }

    // A modal box with one OK button; returns when it is dismissed. The box runs
    // an event loop of its own: each event it handles is an outermost event
    // again, whose error boxes open on top of this one when it ends, while the
    // errors of the handler waiting here wait for the box to close.
    void messageBox(const std::string& caption, const std::string& text, BoxIcon icon);

    void helpCommand(int command, int data);

    // Windows, in creation order; the first is the main window.
    void addForm(Form& form);
    void removeForm(Form& form);
    const std::vector<Form*>& forms() const { return forms_; }
    Form* form(const std::string& name) const;
    Form* mainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

    Form* activeForm() const { return active_; }
    // The window became the program's active window; its activation handler
    // runs if it was not active before. Null: no window of ours is active.
    void setActiveForm(Form* form);

    void terminate() { platform_.terminate(); }

    // Runs when the outermost handler has ended, after its error boxes (a box's
    // loop has run the late events already): the headless driver delivers the
    // ticks that fell due during a blocking pause here.
    std::function<void()> onEventDone;

private:
    void afterEvent();

    Platform& platform_;
    std::string title_;
    std::string helpFile_;
    std::vector<Form*> forms_;
    Form* active_ = nullptr;
    int depth_ = 0;
    std::vector<std::string> pendingErrors_;
};

} // namespace bamso::kit
