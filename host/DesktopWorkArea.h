#pragma once

// The work area as the desktop says it: the monitor less what panels and
// docks reserve. Qt reads the X desktop's _NET_WORKAREA only while there is a
// single monitor; with several it reports whole monitors, so here the work
// area is read from the desktop and clipped to the monitor. Elsewhere (and
// without a window manager) Qt's own answer stands.

#include <QObject>
#include <QRect>

#include <functional>

class QScreen;

namespace bamso::host {

// The work area of the screen, in Qt's logical pixels.
QRect workAreaOf(const QScreen& screen);

// Calls back whenever the X desktop's work area changes (a panel appears,
// goes or changes size), with one monitor or several. Does nothing off X.
class WorkAreaWatch : public QObject {
public:
    explicit WorkAreaWatch(std::function<void()> changed);
    ~WorkAreaWatch() override;
    WorkAreaWatch(const WorkAreaWatch&) = delete;
    WorkAreaWatch& operator=(const WorkAreaWatch&) = delete;

private:
    class Filter;
    Filter* filter_ = nullptr;
};

} // namespace bamso::host
