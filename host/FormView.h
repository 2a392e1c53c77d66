#pragma once

// The client area of one of the game's windows. It draws the graphic elements
// in their drawing order, holds the windowed controls as real widgets, repaints
// only what the game reports as changed, and hands clicks, hints and popup
// menus to the window's model.

#include "host/ElementPainter.h"
#include "host/PictureCache.h"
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
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addControl(kit::Element& element, QWidget* parent);
    void syncControl(kit::Element& element);
    // Sets the widget's pointer shape for what lies at the point of the window.
    void updateCursor(QWidget& widget, QPoint clientPos);
    // The whole window and its panels, repainted.
    void repaintAll();

    kit::Form& form_;
    PictureCache& pictures_;
    ElementPainter painter_;
    std::unordered_map<const kit::Element*, QWidget*> controls_;
    // The elements one paint draws; kept to spare an allocation per paint.
    std::vector<const kit::Element*> shown_;
    Qt::CursorShape surfaceCursor_ = Qt::ArrowCursor;
    int picturesListener_ = -1;
};

} // namespace bamso::host
