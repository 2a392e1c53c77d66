#pragma once

// A push button of a window, kept in step with its model.

#include "host/PictureCache.h"
#include "toolkit/Button.h"

#include <QPushButton>

namespace bamso::host {

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(kit::Button& button, PictureCache& pictures, QWidget* parent);

    kit::Button& button() const { return button_; }
    // Takes place, visibility, caption, glyph, font and enabling from the model.
    void sync();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    kit::Button& button_;
    PictureCache& pictures_;
};

} // namespace bamso::host
