/*
 * Draws a booker's picture either as a small widget or straight onto another view's painter. Both
 * ways end in the static paint(), which needs nothing but the person and a rectangle, so the two
 * look the same.
 */
#include "DozudOru/calendar/grids/CalendarBookingAvatar.h"

#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/talk/TalkContactAvatar.h"
#include "design-system/SymbolTable.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

CalendarBookingAvatar::CalendarBookingAvatar(Components::Schemas::Booking::PersonPayload person, int size,
                                             QWidget* parent)
    : QWidget(parent), person_(std::move(person)), size_(size)
{
    setFixedSize(size, size);
    // Clicks go through to the widget underneath, so a row stays clickable where the picture lies.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CalendarBookingAvatar::paint(QPainter& p, const QRectF& rect,
                                  const Components::Schemas::Booking::PersonPayload& person)
{
    if (person.avatar) {
        // A booker with a look is drawn as the chats draw people.
        Components::Schemas::TalkPerson drawn;
        drawn.id = person.userId;
        drawn.name = person.name.value_or(QString());
        drawn.avatar = person.avatar;
        TalkContactAvatar::paint(p, rect, drawn);
        return;
    }
    // The painter may belong to a caller, so its pen, brush and font are put back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue = CalendarGridRules::systemBlue();
    QColor disc = blue;
    disc.setAlphaF(0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(rect);
    const QString name = person.name.value_or(QString());
    // Half the height is the letter's font size: 14 for a 28-pixel picture. The lower bound of 1
    // keeps the size valid in a tiny rectangle.
    const int half = std::max(int(rect.height() / 2), 1);
    if (name.isEmpty()) {
        // A quarter is cut from each side, leaving a 14-pixel symbol centred in a 28-pixel disc.
        SymbolTable::paint(p, rect.adjusted(rect.width() / 4, rect.height() / 4, -rect.width() / 4, -rect.height() / 4),
                           u"person.fill", blue);
    } else {
        p.setFont(TypeScale::system(half, QFont::DemiBold));
        p.setPen(blue);
        p.drawText(rect, Qt::AlignCenter, CalendarGridRules::capitalizedFirst(name.left(1)));
    }
    p.restore();
}

void CalendarBookingAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QRectF(0, 0, size_, size_), person_);
}
