/*
 * Fills the form of the when step with the length chips, the preview by day and the button to the
 * next step. It draws the model's present values and sends clicks back to it, so nothing here
 * updates a widget in place. A click on a time goes to clickMeeting, and once the model has a
 * booked time selected, the next build puts that time's panel under the grid.
 */
#include "DozudOru/booking/setup/BookingWhenStep.h"

#include "DozudOru/booking/setup/BookingFormat.h"
#include "DozudOru/booking/setup/BookingPreviewCell.h"
#include "DozudOru/booking/setup/BookingSetupModel.h"
#include "DozudOru/booking/setup/BookingSetupRules.h"
#include "DozudOru/booking/setup/BookingSheetParts.h"
#include "DozudOru/booking/setup/BookingTimePicker.h"
#include "design-system/Theme.h"
#include "l10n/generated/Booking.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace BookingSheetParts;
using PreviewMeeting = Components::Schemas::BookingPreviewMeeting;
namespace Sheet = L10n::Booking::Sheet;

namespace booking_when_step {

void lengthSection(BookingSetupModel& model, QVBoxLayout* form)
{
    QVBoxLayout* rows = section(form, Sheet::duration());
    QList<Chip> chips;
    // A page without a length counts as 0, the number lengths() uses for the whole slot, so that
    // chip is on. A length outside the list, such as 25, lights no chip.
    const qint64 current = model.page().meetingMinutes.value_or(0);
    for (const qint64 value : BookingSetupRules::lengths()) {
        const QString title = value == 0 ? Sheet::whole() : L10n::Booking::Page::minutes(value);
        chips.append({title, QStringLiteral("booking.length.%1").arg(value), {value == current, false, false},
                      [&model, value] {
                          // Hands save a function that changes the length alone; the other
                          // settings are not touched here.
                          model.save([value](Components::Schemas::BookingSettings& settings) {
                              // Turns the chip's 0 back into a missing length, while 45 is stored
                              // as 45.
                              settings.meetingMinutes = value == 0 ? std::nullopt : std::optional<qint64>(value);
                          });
                      }});
    }
    rows->addWidget(chipRow(chips));
    // The offset is taken for the present moment, so in a zone with summer time the line follows
    // the season.
    const QString offset = BookingFormat::zoneOffsetText(model.zone(), QDateTime::currentDateTimeUtc());
    rows->addWidget(text(Sheet::zone(offset), TypeScale::Style::caption, Theme::textMuted(), "booking.zoneLine"));
}

// One time of the preview: its time over its state, drawn by its state.
BookingPreviewCell* cell(BookingSetupModel& model, const PreviewMeeting& meeting)
{
    using State = PreviewMeeting::StatePayload;
    auto* button = new BookingPreviewCell(BookingFormat::timeText(meeting.start, model.zone()),
                                          BookingSetupRules::cellSubtitle(meeting),
                                          BookingSetupRules::cellLook(meeting.state, model.selected() == meeting.start));
    // Named by the UTC start, so the name does not depend on the zone the time is shown in.
    button->setObjectName(QStringLiteral("booking.cell.") + meeting.start.toUTC().toString(Qt::ISODate));
    // A time busy in the calendar cannot be clicked; free, skipped and booked ones can, as long as
    // the model is idle.
    button->setEnabled(meeting.state != State::busy && !model.busy());
    // The meeting is captured by value, since the preview may be replaced before the click.
    QObject::connect(button, &QAbstractButton::clicked, &model, [&model, meeting] { model.clickMeeting(meeting); });
    return button;
}

void previewSection(BookingSetupModel& model, QVBoxLayout* form)
{
    QVBoxLayout* rows = section(form, Sheet::preview(), "booking.preview");
    const auto groups = BookingFormat::groupedByDay(model.preview(), model.zone());
    if (groups.isEmpty()) {
        rows->addWidget(text(Sheet::previewNone(), TypeScale::Style::body, Theme::textMuted(), "booking.previewNone"));
        return;
    }
    // Index 0 is valid because the empty preview has returned above.
    qsizetype shown = 0;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (model.day() == groups[i].day)
            shown = i;
    }
    QList<Chip> days;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString key = groups[i].day;
        // The chip of the day whose times show is on: the first day's
        // while none is chosen or the chosen one has left the preview.
        days.append({BookingFormat::dayText(groups[i].items.first().start, model.zone()),
                     QStringLiteral("booking.day.") + key, {i == shown, false, false},
                     [&model, key] { model.setDay(key); }});
    }
    rows->addWidget(chipRow(days));
    auto* grid = new QGridLayout;
    grid->setSpacing(int(Theme::Space::s));
    // Refers into groups, which lives to the end of this function; the cells copy what they need
    // for later.
    const QList<PreviewMeeting>& meetings = groups[shown].items;
    // Fills the grid row by row, three to a row: the fifth time, i = 4, lands in row 1, column 1.
    for (qsizetype i = 0; i < meetings.size(); ++i)
        grid->addWidget(cell(model, meetings[i]), int(i / 3), int(i % 3));
    // Three columns of one width, however few times the day holds.
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
        grid->setColumnMinimumWidth(column, 10);
    }
    rows->addLayout(grid);
    rows->addWidget(text(Sheet::previewHint(), TypeScale::Style::caption, Theme::textMuted()));
    // The panel needs a selected start that is still in the preview and still booked. A selected
    // free or skipped time gets its outline but no panel, and a selection that has left the
    // preview shows nothing.
    if (model.selected()) {
        for (const PreviewMeeting& meeting : model.preview()) {
            if (meeting.start == *model.selected() && meeting.state == PreviewMeeting::StatePayload::booked) {
                BookingTimePicker::bookedPanel(model, meeting, rows);
                break;
            }
        }
    }
}

}  // namespace booking_when_step

void BookingWhenStep::build(BookingSetupModel& model, QVBoxLayout* form)
{
    booking_when_step::lengthSection(model, form);
    booking_when_step::previewSection(model, form);
    // A section without a header, so the button keeps the same spacing as the parts above.
    QVBoxLayout* rows = section(form);
    auto* next = new QPushButton(Sheet::next());
    next->setObjectName(QStringLiteral("booking.next"));
    // Only moves to the next step: a length was already handed to save when its chip was clicked,
    // so nothing is left to store here.
    QObject::connect(next, &QPushButton::clicked, &model, [&model] { model.setStep(BookingSetupStep::how); });
    rows->addWidget(next);
}
