/*
 * Draws a clock value as a flat plate and lets a popup edit it. A click opens the editor with a
 * draft time, and the editor calls the owner's commit function directly. The button's own value
 * stays as it was until setValue brings a new one, which refreshes text, accessible name and size.
 */
#include "DozudOru/items/ClockButton.h"

#include "DozudOru/items/ClockEditor.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QTimeEdit>

namespace clock_button {

constexpr int horizontal = 10;
constexpr int vertical = 4;
constexpr qreal radius = 8;
constexpr qreal plateOpacity = 0.12;
const QString dash = QStringLiteral("\u2014");

QFont font()
{
    return TypeScale::monospaced(TypeScale::size(TypeScale::Style::body));
}

} // namespace clock_button

ClockButton::ClockButton(QString title, std::optional<QString> value, bool clearable, Commit onCommit, QWidget* parent)
    : QPushButton(parent), title_(std::move(title)), value_(std::move(value)), clearable_(clearable),
      onCommit_(std::move(onCommit))
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFont(clock_button::font());
    connect(this, &QPushButton::clicked, this, &ClockButton::openEditor);
    refresh();
}

void ClockButton::setValue(const std::optional<QString>& value)
{
    if (value_ == value)
        return;
    value_ = value;
    refresh();
}

QString ClockButton::shownValue() const
{
    return value_.value_or(clock_button::dash);
}

// Tries the value, then 09:00, then the present time, so the editor opens at a usable time even
// for unreadable text.
QTime ClockButton::draftTime(const std::optional<QString>& value)
{
    const QDateTime now = QDateTime::currentDateTime();
    const Calendar calendar = Calendar::current();
    std::optional<QDateTime> at = value ? ItemTime::at(now, *value, calendar) : std::nullopt;
    if (!at)
        at = ItemTime::at(now, QStringLiteral("09:00"), calendar);
    return calendar.time(at.value_or(now));
}

void ClockButton::openEditor()
{
    // A closed editor is hidden first and deleted a little later, so the pointer alone does not
    // prove that it is open.
    if (editor_ && editor_->isVisible())
        return;
    // Clearing is offered only when it is allowed and there is a value to remove.
    editor_ = new ClockEditor(title_, draftTime(value_), clearable_ && value_.has_value(), onCommit_, this);
    // The width must be settled before centring: for a button 60 wide and an editor 320 wide, x is
    // 30 - 160 = -130.
    editor_->adjustSize();
    const QPoint below = mapToGlobal(QPoint(width() / 2 - editor_->width() / 2, height()));
    editor_->move(below);
    editor_->show();
    editor_->field()->setFocus();
}

void ClockButton::refresh()
{
    setText(shownValue());
    setAccessibleName(title_ + QLatin1Char(' ') + shownValue());
    // The size hint follows the text, so layouts have to ask for it again.
    updateGeometry();
    update();
}

QSize ClockButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(shownValue()) + 2 * clock_button::horizontal,
            metrics.height() + 2 * clock_button::vertical};
}

void ClockButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor plate = Theme::textMuted().current();
    // Focus or hover raises the opacity from 0.12 to 0.192.
    plate.setAlphaF(hasFocus() || underMouse() ? clock_button::plateOpacity * 1.6 : clock_button::plateOpacity);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), clock_button::radius, clock_button::radius);
    painter.fillPath(path, plate);
    painter.setFont(font());
    painter.setPen(value_ ? Theme::text().current() : Theme::textMuted().current());
    painter.drawText(rect(), Qt::AlignCenter, shownValue());
    if (FocusRing::shown(*this))
        FocusRing::paint(painter, QRectF(rect()), clock_button::radius);
}
