#pragma once

// The machine the game runs on, as a browser page gives it: the browser's
// clock for the timers, the pointer, in-page message boxes, Web Audio, the
// in-page help viewer, the browser's own way with links, and an in-page
// window for each of the game's windows. The page's viewport is the screen's
// work area; one CSS pixel is one pixel of the game, but for a viewport too
// small for the game's windows, which is shown scaled down (PageFit).

#include "toolkit/Form.h"
#include "web/BrowserClock.h"
#include "web/EventLoop.h"
#include "web/PageFit.h"
#include "web/PictureCache.h"
#include "web/TurnNote.h"
#include "web/WebHelp.h"
#include "web/WebSound.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bamso::web {

class FormPage;
class PopupMenu;
class Tooltip;

class WebPlatform : public kit::Platform {
public:
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    kit::TimerService& timers() override { return clock_; }
    kit::Point cursorPos() override { return cursor_; }
    // The keyboard acts where a pointer would: the rules read the pointer there.
    void pointAt(kit::Point page) { cursor_ = page; }
    void sleep(int ms) override;
    void messageBox(const std::string& caption, const std::string& text, kit::BoxIcon icon) override;
    kit::SoundDevice& sound() override { return sound_; }
    void help(const std::string& file, int command, int data) override;
    void shellOpen(const std::string& address) override;
    void terminate() override;
    std::string executableDir() override { return "./"; }
    bool fileExists(const std::string& path) override;
    void showWindow(kit::Form& form) override;
    void hideWindow(kit::Form& form) override;

    // Every window of the program gets its place on the page now, hidden,
    // rather than when first shown: the page holds all its windows' parts.
    void prepareWindows(kit::Application& app);
    // Runs the game until it ends.
    void run();
    bool terminated() const { return terminated_; }
    // The windows go before the game's windows do.
    void releaseWindows();

    EventLoop& loop() { return loop_; }
    PictureCache& pictures() { return pictures_; }
    Tooltip& tooltip() { return *tooltip_; }
    PopupMenu& popup() { return *popup_; }
    val desktop() const { return desktop_; }
    double ratio() const { return ratio_; }
    // The page's viewport in the game's pixels: where the windows go.
    kit::Rect workArea() const { return fit_.workArea(); }
    // Where the game window goes: the work area less what a touch screen's
    // taller menu bar needs above it.
    kit::Rect gameWindowArea() const;
    const PageFit& fit() const { return fit_; }
    bool modal() const { return boxes_ > 0; }
    // The window comes to the front and becomes the active one.
    void activate(kit::Form& form);
    FormPage* pageOf(const kit::Form& form) const;

private:
    FormPage& pageFor(kit::Form& form);
    void toFront(FormPage& page);
    void onKey(val event);
    void onViewportChanged();
    void noteTurning();
    void paintAll();
    // Artwork wanted before it had come is here: what wanted it is drawn again.
    void artArrived();

    BrowserClock clock_{[] { return static_cast<std::int64_t>(now()); }};
    EventLoop loop_{clock_};
    PictureCache pictures_{[this] { artArrived(); }};
    WebSoundDevice sound_;
    WebHelpViewer help_;
    val desktop_;
    PageFit fit_{desktop_};
    TurnNote turnNote_;
    std::unique_ptr<Tooltip> tooltip_;
    std::unique_ptr<PopupMenu> popup_;
    std::map<const kit::Form*, std::unique_ptr<FormPage>> pages_;
    std::vector<FormPage*> zOrder_; // visible windows, bottom first
    std::vector<int> listeners_;
    kit::Point cursor_;
    double ratio_ = 1.0;
    int boxes_ = 0;
    bool terminated_ = false;
    bool viewportQueued_ = false;
    bool artQueued_ = false;
    bool ready_ = false;
};

} // namespace bamso::web
