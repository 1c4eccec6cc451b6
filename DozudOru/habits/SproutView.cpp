/*
 * Draws a habit's stage as coloured squares on a grid, scaled to the space given. The widget's
 * paintEvent centres a square and passes it to the static paint, which other painters can use
 * without a widget. Colours are read from the theme at each painting.
 */
#include "DozudOru/habits/SproutView.h"

#include "ZazorKit/habits/HabitText.h"
#include "ZazorKit/habits/SproutLayout.h"
#include "design-system/Theme.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace sprout_view {

QColor fill(SproutLayout::Part part)
{
    switch (part) {
    case SproutLayout::Part::stem:
    case SproutLayout::Part::leaf: return Theme::success().current();
    case SproutLayout::Part::bloom: return Theme::warning().current();
    case SproutLayout::Part::soil: return Theme::textMuted().current();
    case SproutLayout::Part::dry: return Theme::textMuted().withOpacity(0.6).current();
    }
    // Reached only by a value outside the cases above.
    return Theme::textMuted().current();
}

}  // namespace sprout_view

SproutView::SproutView(HabitMath::Stage stage, int side, QWidget* parent)
    : QWidget(parent), stage_(stage), side_(side)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(HabitText::stage(stage_));
}

void SproutView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The accessible name is translated text stored in the widget, so it must be set again for the
    // new language.
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(HabitText::stage(stage_));
}

void SproutView::paint(QPainter& painter, const QRectF& square, HabitMath::Stage stage)
{
    const double cell = std::min(square.width(), square.height()) / SproutLayout::grid;
    const QPointF origin = square.topLeft();
    // The ground goes first, so plant pixels that share its row are painted over it.
    painter.fillRect(QRectF(origin.x() + SproutLayout::groundFrom * cell, origin.y() + SproutLayout::groundRow * cell,
                            SproutLayout::groundWidth * cell, cell),
                     Theme::textMuted().withOpacity(0.4).current());
    for (const SproutLayout::Pixel& pixel : SproutLayout::pixels(stage))
        painter.fillRect(QRectF(origin.x() + pixel.x * cell, origin.y() + pixel.y * cell, cell, cell),
                         sprout_view::fill(pixel.part));
}

void SproutView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // In a widget 40 wide and 32 high the square is 32 and starts at x = 4, y = 0.
    const int side = std::min(width(), height());
    paint(painter, QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side), stage_);
}
