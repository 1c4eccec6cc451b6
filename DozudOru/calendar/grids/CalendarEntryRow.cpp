/*
 * Draws one calendar entry as a card that can be clicked, pressed by keyboard or dragged to
 * another time. The constructor chooses the mark and the bar colour, then build lays out icons and
 * labels and collects their texts in spoken_, from which the accessible name is made. Painting
 * adds only the background, the bar and the focus ring. A press is remembered in pressed_ until it
 * ends as a click or becomes a drag.
 */
#include "DozudOru/calendar/grids/CalendarEntryRow.h"

#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/AccessibleSilence.h"
#include "design-system/ui/GreyFade.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Calendar.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace calendarEntryRowHelpers {

QLabel* icon(QStringView symbol, const QColor& color, QWidget* parent)
{
    auto* made = new QLabel(parent);
    const int size = TypeScale::size(TypeScale::Style::caption) + 2;
    // Rendered for the parent's pixel ratio, so that it stays sharp on dense screens. The colour
    // is fixed when the icon is made.
    made->setPixmap(SymbolTable::pixmap(symbol, size, color, parent->devicePixelRatioF()));
    return made;
}

QLabel* detail(const QString& text, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    ThemedText::apply(made, TypeScale::Style::caption, Theme::textMuted());
    return made;
}

} // namespace calendarEntryRowHelpers

using namespace calendarEntryRowHelpers;

CalendarEntryRow::CalendarEntryRow(CalendarEntry entry, std::optional<Space> space, bool pixelWorld, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), space_(std::move(space))
{
    setObjectName(QStringLiteral("calendar.entry.") + entry_.key);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    mark_ = CalendarEntryMark::of(entry_, space_);
    // The mark's colour wins over the island's tint. With neither, bar_ stays invalid and
    // paintEvent draws no bar.
    if (mark_)
        bar_ = mark_->color;
    else if (pixelWorld)
        bar_ = IslandsKit::islandTint(space_);
    // Needs mark_ to be set already, and has to run before the accessible name below, as it fills
    // spoken_.
    build();
    if (entry_.declinedAsGuest) {
        // A declined invitation is drawn faint and without colour, as one
        // piece, its dashed outline over it.
        setGraphicsEffect(new GreyFade(0.45, this, [this](QPainter& p) { paintDeclinedOutline(p); }));
    }
    // One element for a screen reader: the texts of the card in their order,
    // then whether it is done; the symbols alone say nothing.
    AccessibleSilence::ofChildren(this);
    setAccessibleName(spoken_.join(QStringLiteral(", ")));
    setAccessibleDescription(CalendarGridRules::statusText(entry_.done));
}

void CalendarEntryRow::build()
{
    auto* row = new QHBoxLayout(this);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    const QColor muted = Theme::textMuted().current();
    row->addWidget(entry_.done ? icon(u"checkmark.circle.fill", Theme::primary().current(), this)
                               : icon(u"circle", muted, this),
                   0, Qt::AlignTop);

    auto* time = new QLabel(timeText(entry_), this);
    spoken_ << time->text();
    ThemedText::apply(time, MonospacedDigits::of(TypeScale::font(TypeScale::Style::footnote)), Theme::textMuted());
    // One width for all cards, so that the titles line up below each other whatever the time's
    // length.
    time->setFixedWidth(88);
    row->addWidget(time, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(int(Theme::Space::xs));
    if (mark_) {
        QLabel* markIcon = icon(mark_->symbol, mark_->color, this);
        markIcon->setAccessibleName(mark_->text);
        titleLine->addWidget(markIcon);
        // An empty text would leave a bare comma in the spoken name.
        if (!mark_->text.isEmpty())
            spoken_ << mark_->text;
    }
    if (entry_.important)
        titleLine->addWidget(icon(u"star.fill", Theme::accent().current(), this));
    auto* title = new QLabel(entry_.bookingId ? L10n::Booking::Calendar::mine(entry_.title) : entry_.title, this);
    title->setWordWrap(true);
    spoken_ << title->text();
    QFont titleFont = TypeScale::font(TypeScale::Style::body);
    titleFont.setStrikeOut(entry_.done);
    ThemedText::apply(title, titleFont, entry_.done ? Theme::textMuted() : Theme::text());
    titleLine->addWidget(title, 1);
    texts->addLayout(titleLine);

    auto* details = new QHBoxLayout;
    details->setSpacing(int(Theme::Space::s));
    // Shows and speaks the same text, which keeps the spoken order equal to the visible one.
    const auto addDetail = [&](const QString& text) {
        details->addWidget(detail(text, this));
        spoken_ << text;
    };
    if (space_)
        addDetail(SpaceDisplay::displayName(*space_));
    if (entry_.recurring) {
        details->addWidget(icon(u"repeat", muted, this));
        addDetail(L10n::Calendar::repeat());
    }
    // The count appears from one booking upwards; with 0 only the mark tells that the time can be
    // booked.
    if (entry_.booked && *entry_.booked > 0)
        addDetail(L10n::Booking::Calendar::booked(QString::number(*entry_.booked)));
    if (entry_.bookingHost)
        addDetail(L10n::Booking::Mine::with(*entry_.bookingHost));
    details->addStretch(1);
    texts->addLayout(details);
    row->addLayout(texts, 1);
    row->addWidget(icon(u"chevron.right", muted, this), 0, Qt::AlignVCenter);
}

QString CalendarEntryRow::timeText(const CalendarEntry& entry)
{
    const Calendar calendar = Calendar::current();
    // The desktop's own clock, as under the day's heading.
    const L10n::SystemDates system(QLocale::system(), calendar.timeZone());
    // Three cases: no start and no clock time reads as all day, no start but a clock time shows
    // that one time, and a start gives a range such as 9:00–10:30.
    if (!entry.startAt) {
        if (!ItemTime::hasClock(entry.dueAt, calendar))
            return L10n::Calendar::allDay();
        return system.time(entry.dueAt);
    }
    // Both times in their short form, an en dash between and no blanks.
    return system.time(*entry.startAt) + QChar(0x2013) + system.time(entry.dueAt);
}

void CalendarEntryRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = ContinuousRoundedRect::path(QRectF(rect()), Theme::Radius::control);
    p.fillPath(shape, Theme::surface().current());
    if (bar_.isValid()) {
        p.save();
        // The bar is a plain rectangle 4 wide; the clip gives it the card's rounded corners.
        // Restoring afterwards keeps the clip off the focus ring.
        p.setClipPath(shape);
        p.fillRect(QRectF(0, 0, 4, height()), bar_);
        p.restore();
    }
    if (hasFocus())
        FocusRing::paint(p, QRectF(rect()), Theme::Radius::control);
}

void CalendarEntryRow::paintDeclinedOutline(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    QColor line = Theme::textMuted().current();
    line.setAlphaF(0.5);
    QPen dashed(line, 1);
    // Dash lengths count in pen widths, here 1: 4 drawn, 3 left out.
    dashed.setDashPattern({4, 3});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawPath(ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Theme::Radius::control - 0.5));
}

void CalendarEntryRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressAt_ = event->position().toPoint();
    pressed_ = true;
}

void CalendarEntryRow::mouseMoveEvent(QMouseEvent* event)
{
    // An entry that cannot be moved keeps its press, so letting go inside the card still counts as
    // a click. The distance keeps a slightly shaky click from starting a drag.
    if (!pressed_ || !CalendarModel::isAdjustable(entry_)
        || (event->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, so that no release afterwards is taken for a click.
    pressed_ = false;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(CalendarGridRules::dragPayload(entry_));
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
}

void CalendarEntryRow::mouseReleaseEvent(QMouseEvent* event)
{
    // The exchange ends the press even if the pointer has left the card, in which case there is no
    // click.
    if (event->button() == Qt::LeftButton && std::exchange(pressed_, false) && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(entry_);
}

void CalendarEntryRow::keyPressEvent(QKeyEvent* event)
{
    // Space does what a click does; other keys go on to the base class and from there to the
    // parent.
    if (event->key() == Qt::Key_Space)
        Q_EMIT clicked(entry_);
    else
        QWidget::keyPressEvent(event);
}
