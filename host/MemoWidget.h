#pragma once

// A multi-line text box of a window; what the player types is written back
// to its model.

#include "toolkit/Memo.h"

#include <QPlainTextEdit>

namespace bamso::host {

class MemoWidget : public QPlainTextEdit {
public:
    MemoWidget(kit::Memo& memo, QWidget* parent);

    kit::Memo& memo() const { return memo_; }
    // Takes place, visibility and text from the model.
    void sync();

protected:
    // A click or Tab into the text box: the game's window now keeps its focus here.
    void focusInEvent(QFocusEvent* event) override;

private:
    void keepOldLineSpacing();

    kit::Memo& memo_;
    bool syncing_ = false;
};

} // namespace bamso::host
