#include "web/WebPlatform.h"

#include "web/FormPage.h"
#include "web/MenuBar.h"
#include "web/MessageBox.h"
#include "web/PopupMenu.h"
#include "web/Tooltip.h"
#include "web/WebLinks.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

// clang-format off
EM_ASYNC_JS(int, bamso_url_exists, (const char* url), {
    try {
        var response = await fetch(UTF8ToString(url), {method: "HEAD", cache: "no-store"});
        return response.ok ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// The static folder's list of its files (a JSON array of paths), one a line.
EM_ASYNC_JS(char*, bamso_fetch_file_list, (const char* url), {
    var text = "";
    try {
        var response = await fetch(UTF8ToString(url), {cache: "no-store"});
        if (response.ok)
            text = (await response.json()).join("\n");
    } catch (e) {
    }
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

namespace bamso::web {

namespace {
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "./SOUND/STAR.WAV" and "SOUND/STAR.WAV" name the same file.
std::string withoutDotSlash(std::string path)
{
    while (path.starts_with("./"))
        path.erase(0, 2);
    return path;
}

// A static server tells names apart by case and lists no folders, so the
// static folder holds a list of its files; a name is matched against it
// without regard to case, as the game's own file system did.
std::string findIgnoringCase(const std::string& path)
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> all;
        char* text = bamso_fetch_file_list("files.json");
        std::istringstream lines(text);
        free(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                all.push_back(withoutDotSlash(line));
        return all;
    }();
    const std::string wanted = lower(withoutDotSlash(path));
    for (const std::string& file : files)
        if (lower(file) == wanted)
            return file;
    return {};
}
} // namespace

WebPlatform::WebPlatform() : desktop_(createElement("div", "desktop"))
{
    desktop_.set("id", std::string("desktop"));
    document()["body"].call<void>("append", desktop_);
    tooltip_ = std::make_unique<Tooltip>(desktop_, loop_);
    popup_ = std::make_unique<PopupMenu>(desktop_, loop_);
    ratio_ = emscripten_get_device_pixel_ratio() * fit_.scale();
    loop_.stopping = [this] { return terminated_; };
    loop_.beforeYield = [this] { paintAll(); };
    val window = val::global("window");
    // Where the pointer is now, as the click rule asks for it.
    for (const char* type : {"pointermove", "pointerdown", "pointerup"})
        listeners_.push_back(listen(window, type, [this](val event) {
            cursor_ = fit_.eventPoint(event);
        }));
    listeners_.push_back(listen(window, "resize", [this](val) {
        if (viewportQueued_)
            return;
        viewportQueued_ = true;
        loop_.post([this] {
            viewportQueued_ = false;
            onViewportChanged();
        });
    }));
    listeners_.push_back(listen(document(), "keydown", [this](val event) { onKey(event); }));
    noteTurning();
}

void WebPlatform::noteTurning()
{
    val root = document()["documentElement"];
    turnNote_.update(root["clientWidth"].as<int>(), root["clientHeight"].as<int>(), fit_.fit(),
                     PageFit::coarsePointer());
}

WebPlatform::~WebPlatform()
{
    for (int id : listeners_)
        unlisten(id);
    releaseWindows();
    desktop_.call<void>("remove");
}

void WebPlatform::releaseWindows()
{
    zOrder_.clear();
    pages_.clear();
}

void WebPlatform::prepareWindows(kit::Application& app)
{
    for (kit::Form* form : app.forms())
        pageFor(*form);
}

void WebPlatform::run()
{
    loop_.run([this] { return terminated_; });
}

void WebPlatform::sleep(int ms)
{
    // The game holds still on purpose: nothing is handled or drawn meanwhile,
    // but the browser goes on with its own work.
    emscripten_sleep(static_cast<unsigned>(std::max(0, ms)));
    clock_.paused();
}

void WebPlatform::messageBox(const std::string& caption, const std::string& text, kit::BoxIcon icon)
{
    popup_->close();
    tooltip_->hide();
    for (auto& entry : pages_)
        if (MenuBar* bar = entry.second->menuBar())
            bar->closeMenus();
    const MessageBoxPage box(desktop_, caption, text, icon, workArea(), boxes_, [this] { loop_.post([] {}); });
    ++boxes_;
    // Its own loop: the game's timers keep ticking meanwhile.
    loop_.run([&box] { return box.dismissed(); });
    --boxes_;
}

void WebPlatform::help(const std::string& file, int command, int data)
{
    help_.request(file, command, data);
}

void WebPlatform::shellOpen(const std::string& address)
{
    openAddress(address);
}

void WebPlatform::terminate()
{
    // The event in progress finishes first.
    terminated_ = true;
    wakeUp();
}

bool WebPlatform::fileExists(const std::string& path)
{
    // Asked of the server too: the list says what was built, the server what is there.
    const std::string found = findIgnoringCase(path);
    return bamso_url_exists((found.empty() ? path : found).c_str()) != 0;
}

kit::Rect WebPlatform::gameWindowArea() const
{
    const kit::Rect area = workArea();
    const int growth = fit_.menuBarGrowth();
    return {area.left, area.top + growth, area.width, area.height - growth};
}

FormPage* WebPlatform::pageOf(const kit::Form& form) const
{
    auto it = pages_.find(&form);
    return it == pages_.end() ? nullptr : it->second.get();
}

FormPage& WebPlatform::pageFor(kit::Form& form)
{
    auto& slot = pages_[&form];
    if (!slot)
        slot = std::make_unique<FormPage>(form, *this);
    return *slot;
}

void WebPlatform::showWindow(kit::Form& form)
{
    FormPage& page = pageFor(form);
    if (!form.visible()) {
        const kit::Rect area = workArea();
        switch (form.placement()) {
        case kit::Placement::OverWorkArea:
            form.centreOver(gameWindowArea());
            form.placeOver(gameWindowArea());
            break;
        case kit::Placement::CentredFirstTime:
            if (!form.everShown())
                form.centreOver(area);
            break;
        case kit::Placement::AsDesigned:
            break;
        }
        form.markShown();
        page.show();
    }
    activate(form);
}

void WebPlatform::hideWindow(kit::Form& form)
{
    if (!form.visible())
        return;
    form.markHidden();
    FormPage* page = pageOf(form);
    if (page) {
        page->hide();
        std::erase(zOrder_, page);
    }
    if (!form.active())
        return;
    if (zOrder_.empty()) {
        form.app().setActiveForm(nullptr);
        return;
    }
    FormPage* top = zOrder_.back();
    form.app().setActiveForm(&top->form());
    top->focus();
}

void WebPlatform::toFront(FormPage& page)
{
    std::erase(zOrder_, &page);
    zOrder_.push_back(&page);
    // The information windows belong to the game window and stay over it,
    // as a desktop keeps a program's dialogs over its main window.
    for (std::size_t i = 0; i < zOrder_.size(); ++i)
        zOrder_[i]->setZ(zOrder_[i]->isGameWindow() ? 1 : static_cast<int>(10 + i));
}

void WebPlatform::activate(kit::Form& form)
{
    FormPage& page = pageFor(form);
    if (!form.visible())
        return;
    toFront(page);
    form.app().setActiveForm(&form);
    page.focus();
}

void WebPlatform::onKey(val event)
{
    if (boxes_ > 0)
        return;
    const std::string key = event["key"].as<std::string>();
    kit::Form* active = nullptr;
    for (auto& entry : pages_)
        if (entry.first->active())
            active = &entry.second->form();
    if (!active)
        return;
    FormPage* page = pageOf(*active);
    MenuBar* bar = page ? page->menuBar() : nullptr;
    if (key == "F1") {
        event.call<void>("preventDefault");
        loop_.post([active] { active->keyPress(kit::Key::F1); });
    } else if (key == "F10" && bar && !event["shiftKey"].as<bool>()) {
        event.call<void>("preventDefault");
        bar->focusBar();
    } else if (bar && event["altKey"].as<bool>() && key.size() == 1) {
        if (bar->openByMnemonic(static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])))))
            event.call<void>("preventDefault");
    } else if (key == "Escape") {
        popup_->close();
        tooltip_->hide();
    } else if (page && !popup_->isOpen() && page->playKey(event)) {
        event.call<void>("preventDefault");
    }
}

void WebPlatform::onViewportChanged()
{
    fit_.update();
    noteTurning();
    // Drawn at the pixels the screen shows, scaled down or not.
    ratio_ = emscripten_get_device_pixel_ratio() * fit_.scale();
    pictures_.newLayout();
    const kit::Rect area = gameWindowArea();
    for (auto& entry : pages_) {
        kit::Form& form = entry.second->form();
        if (form.visible() && form.placement() == kit::Placement::OverWorkArea)
            form.placeOver(area);
        entry.second->refit();
    }
}

void WebPlatform::paintAll()
{
    for (auto& entry : pages_)
        entry.second->paint();
    if (ready_ || pictures_.waiting())
        return;
    // The game has started once its window has been drawn whole; the
    // pictures not shown yet come now, ahead of being wanted.
    for (auto& entry : pages_)
        if (entry.first->visible() && entry.second->isGameWindow()) {
            ready_ = true;
            document()["body"]["dataset"].set("ready", std::string("true"));
            pictures_.loadTheRest();
        }
}

void WebPlatform::artArrived()
{
    if (artQueued_)
        return;
    artQueued_ = true;
    loop_.post([this] {
        artQueued_ = false;
        for (auto& entry : pages_)
            entry.second->refreshPictures();
    });
}

} // namespace bamso::web
