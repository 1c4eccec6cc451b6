#include "DozudOru/itemcard/MarkDayCell.h"

#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorTokens.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace mark_day_cell {

constexpr int minimumHeight = 34;
constexpr qreal radius = 8;

QColor faded(const DynamicColor& colour, qreal opacity)
{
    QColor value = colour.current();
    value.setAlphaF(value.alphaF() * opacity);
    return value;
}

}  // namespace mark_day_cell

MarkDayCell::MarkDayCell(QWidget* parent) : QAbstractButton(parent)
{
    QFont font = TypeScale::font(TypeScale::Style::caption);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MarkDayCell::setDay(int day, std::optional<ItemMarkOutcome> state, bool inMonth, bool selected, bool today)
{
    setText(QString::number(day));
    state_ = state;
    inMonth_ = inMonth;
    selected_ = selected;
    today_ = today;
    setEnabled(state.has_value());
    update();
}

QSize MarkDayCell::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("00")) + int(Theme::Space::s), mark_day_cell::minimumHeight};
}

QColor MarkDayCell::paintState(QPainter& painter, const QPainterPath& shape,
                               const std::optional<ItemMarkOutcome>& state)
{
    using mark_day_cell::faded;
    using O = ItemMarkOutcome;
    QColor number = Theme::text().current();
    if (!state) {
        number = faded(Theme::textMuted(), 0.6);
    } else {
        switch (*state) {
        case O::done:
            painter.fillPath(shape, faded(Theme::success(), 0.8));
            number = ZazorTokens::successForeground().current();
            break;
        case O::skipped: painter.fillPath(shape, faded(Theme::warning(), 0.7)); break;
        case O::missed: painter.fillPath(shape, faded(Theme::textMuted(), 0.3)); break;
        case O::current:
            painter.fillPath(shape, faded(Theme::primary(), 0.15));
            painter.strokePath(shape, QPen(Theme::primary().current(), 2));
            break;
        case O::planned: {
            QPen dashed(faded(Theme::textMuted(), 0.5), 1);
            dashed.setDashPattern({3, 2});
            painter.strokePath(shape, dashed);
            break;
        }
        case O::none:
        case O::unknown: painter.fillPath(shape, Theme::surface2().current()); break;
        }
    }
    return number;
}

void MarkDayCell::paintEvent(QPaintEvent*)
{
    using mark_day_cell::faded;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(inMonth_ ? 1.0 : 0.4);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, mark_day_cell::radius, mark_day_cell::radius);

    const QColor number = paintState(painter, shape, state_);
    if (selected_)
        painter.strokePath(shape, QPen(Theme::text().current(), 2));
    else if (today_ && !state_)
        painter.strokePath(shape, QPen(faded(Theme::textMuted(), 0.4), 1));
    painter.setPen(number);
    painter.drawText(rect(), Qt::AlignCenter, text());
}
