#pragma once

// The client area of one of the game's windows. It draws the graphic elements
// in their drawing order, holds the windowed controls as real widgets, repaints
// only what the game reports as changed, and hands clicks, hints and popup
// menus to the window's model.

#include "host/ElementPainter.h"
#include "host/PictureCache.h"
#include "host/SceneCursor.h"
#include "toolkit/Form.h"

#include <QWidget>

#include <functional>
#include <unordered_map>
#include <vector>

namespace bamso::host {

class FormView : public QWidget, public kit::FormObserver {
public:
    // Becomes the form's observer. A view must go before its form does.
    FormView(kit::Form& form, PictureCache& pictures, QWidget* parent = nullptr);
    ~FormView() override;

    kit::Form& form() const { return form_; }
    // The real widget of a windowed control, or null.
    QWidget* widgetFor(const kit::Element& element) const;
    // The pointer's shape over the window's bare surface.
    void setSurfaceCursor(Qt::CursorShape shape) { surfaceCursor_ = shape; }
    // Lets the keyboard onto the window's surface: Tab walks its objects and
    // drawn buttons, Enter walks Bamso to an object or presses a button, the
    // menu key opens an object's menu; with a marker, the arrows move it over
    // the bare scene and Enter walks Bamso there.
    void playByKeyboard(bool withMarker);
    const SceneCursor& sceneCursor() const { return cursor_; }
    // The objects as the keyboard and assistive technology last saw them.
    const std::vector<kit::SceneObject>& shownObjects() const { return objects_; }
    bool playedByKeyboard() const { return focusPolicy() != Qt::NoFocus; }
    // A left or right click at a point of the window, as a key (or assistive
    // technology) gives it.
    void keyClick(kit::Point at, bool right);

    // The window's own concerns, passed on to whoever hosts this view.
    std::function<void(kit::MenuItem&)> onMenuItemChanged;
    std::function<void()> onGeometryChanged;

    void invalidated(const kit::Rect& r) override;
    void elementChanged(kit::Element& e) override;
    void menuItemChanged(kit::MenuItem& item) override;
    void geometryChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addControl(kit::Element& element, QWidget* parent);
    void syncControl(kit::Element& element);
    // Sets the widget's pointer shape for what lies at the point of the window.
    void updateCursor(QWidget& widget, QPoint clientPos);
    // The whole window and its panels, repainted.
    void repaintAll();
    // After a change of the scene: the focus mark follows its object, and
    // assistive technology hears of objects come and gone.
    void refreshSoon();
    void refreshScene();
    void paintFocusMark(QPainter& p) const;

    kit::Form& form_;
    PictureCache& pictures_;
    ElementPainter painter_;
    std::unordered_map<const kit::Element*, QWidget*> controls_;
    // The elements one paint draws; kept to spare an allocation per paint.
    std::vector<const kit::Element*> shown_;
    Qt::CursorShape surfaceCursor_ = Qt::ArrowCursor;
    int picturesListener_ = -1;
    SceneCursor cursor_;
    std::vector<kit::SceneObject> objects_;
    // Where the focus mark was last drawn, in window pixels; empty if nowhere.
    QRect markDrawn_;
    bool refreshPending_ = false;
    bool marker_ = false;
};

} // namespace bamso::host
