#pragma once

// A panel of a window: a bevelled box that draws the pictures and labels on
// it and holds the real controls placed on it.

#include "host/ElementPainter.h"

#include <QWidget>

namespace bamso::host {

class PanelWidget : public QWidget {
public:
    PanelWidget(kit::Panel& panel, const ElementPainter& painter, QWidget* parent);

    kit::Panel& panel() const { return panel_; }
    // Takes the panel's place and visibility from the model.
    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kit::Panel& panel_;
    const ElementPainter& painter_;
};

} // namespace bamso::host
