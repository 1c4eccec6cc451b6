/*
 * Lets the host move or cancel the bookings of one preview time. bookedPanel adds a block for each
 * booking, and the block whose id the model names as moving shows the picker in place of its
 * buttons. Picking a time just stores it in the model; the suggest button then sends it with
 * propose. The handlers hold a reference to the model, so it has to outlive the widgets.
 */
#include "DozudOru/booking/setup/BookingTimePicker.h"

#include "DozudOru/booking/setup/BookingFormat.h"
#include "DozudOru/booking/setup/BookingSetupModel.h"
#include "DozudOru/booking/setup/BookingSheetParts.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "l10n/generated/Booking.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace BookingSheetParts;
namespace Sheet = L10n::Booking::Sheet;

void BookingTimePicker::picker(BookingSetupModel& model, const QString& bookingId, const QDateTime& current,
                               QVBoxLayout* rows)
{
    const QList<Components::Schemas::BookingPreviewMeeting> candidates = model.moveCandidates(current);
    // With nowhere to move to, the note replaces both the chips and the suggest button.
    if (candidates.isEmpty()) {
        rows->addWidget(text(Sheet::noFree(), TypeScale::Style::footnote, Theme::textMuted(), "booking.noFree"));
        return;
    }
    QList<Chip> chips;
    for (const auto& meeting : candidates) {
        // Copied for the handler below: the candidates are gone when this function returns, long
        // before a click.
        const QDateTime start = meeting.start;
        // The title is in the model's zone but the object name is in UTC, so the name stays the
        // same when the zone changes. While no time is picked, the empty optional equals no start
        // and no chip is on.
        chips.append({BookingFormat::dayTimeText(start, model.zone()),
                      QStringLiteral("booking.moveTo.") + start.toUTC().toString(Qt::ISODate),
                      {model.moveTo() == start, false, false},
                      [&model, start] { model.setMoveTo(start); }});
    }
    rows->addWidget(chipRow(chips));
    const std::optional<QDateTime> moveTo = model.moveTo();
    auto* suggest = new QPushButton(moveTo ? Sheet::proposeAt(BookingFormat::timeText(*moveTo, model.zone()))
                                           : L10n::Booking::Page::pick());
    suggest->setObjectName(QStringLiteral("booking.suggest"));
    // Needs a picked time and an idle model, so a second proposal cannot be pressed while the
    // model is busy.
    suggest->setEnabled(moveTo && !model.busy());
    // Reads the time from the model again at the click instead of capturing the one drawn, and the
    // check keeps an empty value from being dereferenced. The booking id is copied, as the
    // caller's string may be gone by then.
    QObject::connect(suggest, &QPushButton::clicked, &model, [&model, bookingId] {
        if (model.moveTo())
            model.propose(bookingId, *model.moveTo());
    });
    rows->addWidget(suggest);
}

void BookingTimePicker::bookedPanel(BookingSetupModel& model,
                                    const Components::Schemas::BookingPreviewMeeting& meeting, QVBoxLayout* rows)
{
    rows->addWidget(text(Sheet::busyText(), TypeScale::Style::footnote, Theme::text(), "booking.busyText"));
    for (const auto& entry : meeting.bookings) {
        auto* block = new QVBoxLayout;
        block->setSpacing(int(Theme::Space::s));
        QLabel* title = text(BookingFormat::timeText(meeting.start, model.zone()) + QStringLiteral(" · ")
                                 + entry.name.value_or(QStringLiteral("—")),
                             TypeScale::Style::subheadline, Theme::text(), QStringLiteral("booking.bookedTitle.") + entry.id);
        // text has already set the plain style; this second call puts the demi-bold weight over
        // it.
        ThemedText::apply(title, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
        block->addWidget(title);
        if (model.movingId() == entry.id) {
            block->addWidget(text(Sheet::proposePick(), TypeScale::Style::caption, Theme::textMuted()));
            picker(model, entry.id, meeting.start, block);
        } else {
            // A copy for the handlers, since entry refers into the meeting, which need not live
            // until a click.
            const QString id = entry.id;
            block->addWidget(button(Sheet::propose(), "booking.propose." + id, [&model, id] { model.startMoving(id); }));
            // The full booking is looked up by id at the click, because the model's list may have
            // changed since the panel was drawn. If the id is no longer there, found stays empty
            // and the sheet opens no question.
            block->addWidget(button(Sheet::busyCancel(), "booking.busyCancel." + id, [&model, id] {
                std::optional<Components::Schemas::Booking> found;
                for (const auto& booking : model.bookings()) {
                    if (booking.id == id) {
                        found = booking;
                        break;
                    }
                }
                model.setCancelling(found);
            }, &Theme::danger()));
            // Leaves the booking as it is and clears the selection, which closes this panel on the
            // next build.
            block->addWidget(button(Sheet::busyKeep(), "booking.busyKeep." + id,
                                    [&model] { model.setSelected(std::nullopt); }, &Theme::textMuted()));
        }
        rows->addLayout(block);
    }
}
