#pragma once

#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

#include <functional>

// The focus ring of a control whose children cover what it paints itself (a
// row of labels, a card of pictures, a text area's page): a sheet laid over
// the whole control, above its children, that draws the ring while the
// control shows it. It takes no input and tells screen readers nothing.
class FocusRingOverlay final : public QWidget {
public:
    // Where the ring runs: its outer edge and corners.
    struct Outline {
        QRectF rect;
        qreal radius = 0;
    };
    // The outline within the control's bounds.
    using Shape = std::function<Outline(const QRectF& bounds)>;

    // Along the control's edge, with corners of `radius`.
    static FocusRingOverlay* attach(QWidget* control, qreal radius);
    static FocusRingOverlay* attach(QWidget* control, Shape shape);
    // The whole control as a capsule, or a circle.
    static Outline capsule(const QRectF& bounds) { return {bounds, bounds.height() / 2}; }

    void setShape(Shape shape);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRingOverlay(QWidget* control, Shape shape);

    QWidget* control_;
    Shape shape_;
};
