/*
 * Renders a widget into lists of filled rectangles and drawn texts, and works out from them which
 * colour lies behind a text. record() paints the widget on a device whose engine tracks the
 * painter's state and appends to the recorder at each draw call. A text also notes how many fills
 * came before it, and behind() uses that count to blend just the earlier ones. Shapes are reduced
 * to their bounding rectangles.
 */
#include "tools/gallery/PaintRecorder.h"

#include "tools/gallery/ContrastCheck.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QTextItem>
#include <QtWidgets/QWidget>

#include <climits>

// A paint engine that draws nothing and writes down what it is asked to
// draw. It claims every feature, so QPainter hands it rectangles, paths,
// ellipses and text items as they are rather than emulating them.
class PaintRecorderEngine : public QPaintEngine {
public:
    explicit PaintRecorderEngine(PaintRecorder& into) : QPaintEngine(QPaintEngine::AllFeatures), into_(into) {}

    // QPainter treats false here as a failure to start and would then paint nothing.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // The flags name what changed since the last call. Anything not flagged keeps its stored
    // value, so a draw call can rely on the four members being the pen, brush, transform and
    // opacity in force.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            pen_ = state.pen();
        if (dirty & DirtyBrush)
            brush_ = state.brush();
        if (dirty & DirtyTransform)
            transform_ = state.transform();
        if (dirty & DirtyOpacity)
            opacity_ = state.opacity();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            fill(rects[i]);
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            fill(QRectF(rects[i]));
    }
    // An outline drawn without a brush arrives here too; fill() drops it, so strokes leave no
    // record.
    void drawPath(const QPainterPath& path) override { fill(path.boundingRect()); }
    void drawEllipse(const QRectF& rect) override { fill(rect); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // An open polyline has no interior, and fewer than three points enclose no area.
        if (mode == PolylineMode || count < 3)
            return;
        fill(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
    }
    // Pixmaps leave no record, so behind() answers with whatever was filled beneath them.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // The point given is on the baseline, so the top lies one ascent above it. With y 20,
        // ascent 12 and descent 4 the rectangle runs from 8 to 24.
        const QRectF rect(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        // The count of fills is taken at this moment, which is what fixes the text's place in the
        // painting order.
        into_.texts_.append({item.text(), faded(pen_.color()), transform_.mapRect(rect), item.font(), into_.fills_.size()});
    }

private:
    QColor faded(QColor colour) const
    {
        // Colour alpha and painter opacity multiply: 0.5 and 0.5 leave 0.25.
        colour.setAlphaF(float(colour.alphaF() * opacity_));
        return colour;
    }

    // A gradient counts as the mean of its stops.
    QColor brushColour() const
    {
        const QGradient* gradient = brush_.gradient();
        if (!gradient || gradient->stops().isEmpty())
            return brush_.color();
        // The stops' positions carry no weight. Black and white stops give 0.5 in each channel
        // wherever they sit.
        double r = 0, g = 0, b = 0, a = 0;
        for (const QGradientStop& stop : gradient->stops()) {
            r += stop.second.redF();
            g += stop.second.greenF();
            b += stop.second.blueF();
            a += stop.second.alphaF();
        }
        const auto n = double(gradient->stops().size());
        return QColor::fromRgbF(float(r / n), float(g / n), float(b / n), float(a / n));
    }

    void fill(const QRectF& rect)
    {
        // With a texture, the brush's colour is not what shows on screen, so such a fill is
        // skipped along with the empty brush.
        if (brush_.style() == Qt::NoBrush || brush_.style() == Qt::TexturePattern)
            return;
        const QColor colour = faded(brushColour());
        if (colour.alpha() > 0)
            into_.fills_.append({transform_.mapRect(rect), colour});
    }

    // Held by reference, so the recorder has to outlive the engine. record() ensures it by
    // declaring the recorder before the device.
    PaintRecorder& into_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    double opacity_ = 1;
};

namespace paint_recorder {

// A device the size of the widget, at its resolution, painted by the
// recording engine.
class Device : public QPaintDevice {
public:
    Device(const QWidget* widget, PaintRecorder& into) : widget_(widget), engine_(into) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return widget_->width();
        case PdmHeight: return widget_->height();
        case PdmWidthMM: return widget_->widthMM();
        case PdmHeightMM: return widget_->heightMM();
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return widget_->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return widget_->logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        // This metric is the ratio multiplied by Qt's fixed scale, so returning the bare scale
        // means a ratio of 1, in agreement with the case above. Recorded rectangles thus stay in
        // the widget's own units.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* widget_;
    // Mutable because paintEngine() is const in QPaintDevice and yet has to hand out a pointer
    // through which the engine can be changed.
    mutable PaintRecorderEngine engine_;
};

} // namespace paint_recorder

PaintRecorder PaintRecorder::record(QWidget* widget)
{
    PaintRecorder recorded;
    paint_recorder::Device device(widget, recorded);
    // Neither the widget's own background (a viewport that fills nothing
    // shows what is behind it, which the caller knows) nor its children
    // (widgets of their own, checked as such).
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return recorded;
}

// Only the middle of the text is tested. Suppose a white page is fill 0, a half-transparent red
// row is fill 1, and the text has fillsBefore 2: the base is covered by white, then tinted red,
// while a fill 2 painted later is ignored.
QColor PaintRecorder::behind(const Text& text, const QColor& base) const
{
    const QPointF middle = text.rect.center();
    QColor colour = base;
    // The second bound keeps the index valid if a text comes from a longer recording than this
    // one.
    for (qsizetype i = 0; i < text.fillsBefore && i < fills_.size(); ++i) {
        if (fills_.at(i).rect.contains(middle))
            colour = ContrastCheck::over(fills_.at(i).colour, colour);
    }
    return colour;
}
