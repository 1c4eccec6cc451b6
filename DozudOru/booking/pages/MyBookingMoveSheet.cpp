/*
 * Draws the move sheet from the state of the model it shares with the bookings screen, and hands
 * its clicks back to that model. The constructor builds the fixed frame once and asks for the free
 * times; rebuild() then refills the scrolled column whenever the model reports a change. The sheet
 * keeps no booking state of its own, so what it shows follows from moving(), slots(), the two
 * failure flags and busy().
 */
#include "DozudOru/booking/pages/MyBookingMoveSheet.h"

#include "DozudOru/booking/pages/BookingPageWidgets.h"
#include "DozudOru/booking/pages/MyBookingsModel.h"
#include "DozudOru/calendar/CalendarWidgets.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "design-system/Theme.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using BookingPageWidgets::label;
using Style = TypeScale::Style;

MyBookingMoveSheet::MyBookingMoveSheet(MyBookingsModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("booking.move"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(L10n::Booking::Page::moveTitle(), this);
    QPushButton* cancel = header->addCancelButton(QStringLiteral("booking.move.cancel"), [this] { model_.closeMove(); });
    layout->addWidget(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    list_ = new QVBoxLayout(content);
    const int pad = int(Theme::Space::l);
    list_->setContentsMargins(pad, pad, pad, pad);
    list_->setSpacing(int(Theme::Space::s));
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    // The cancel button sits in the header, outside the column that rebuild() refills, so its
    // enabled state has to be brought up to date here.
    connect(&model_, &MyBookingsModel::changed, this, [this, cancel] {
        cancel->setEnabled(!model_.busy());
        rebuild();
    });
    // The column is filled once before the request, so the sheet is not blank if no booking is
    // being moved and no request follows.
    rebuild();
    if (model_.moving())
        model_.loadSlots(*model_.moving());
}

void MyBookingMoveSheet::rebuild()
{
    CalendarWidgets::clear(list_);
    if (!model_.moving())
        return;
    // A copy, because the click handlers below keep it after closeMove() or a finished move has
    // reset the model's moving().
    const auto booking = *model_.moving();
    list_->addWidget(label(L10n::Booking::Page::moveKeep(), Style::body, Theme::textMuted()));
    if (model_.moveFailed()) {
        QLabel* taken = label(L10n::Booking::Page::takenKeep(), Style::body, Theme::danger());
        taken->setObjectName(QStringLiteral("booking.move.taken"));
        list_->addWidget(taken);
    }
    // Failure is tested before the times: a failed reload leaves the earlier times in slots(), and
    // they must not be offered as current.
    if (model_.slotsFailed()) {
        QLabel* failed = label(L10n::Booking::Page::availabilityFailed(), Style::body, Theme::danger());
        failed->setObjectName(QStringLiteral("booking.move.failed"));
        list_->addWidget(failed);
        list_->addWidget(BookingPageWidgets::plainButton(QStringLiteral("booking.move.retry"), L10n::Common::retry(),
                                                         [this, booking] { model_.loadSlots(booking); }),
                         0, Qt::AlignLeft);
    } else if (const auto& slots = model_.slots()) {
        if (slots->isEmpty())
            list_->addWidget(label(L10n::Booking::Page::none(), Style::body, Theme::textMuted()));
        for (int i = 0; i < slots->size(); ++i) {
            const auto meeting = slots->at(i);
            auto* option = new QPushButton(MyBookingsRules::optionText(meeting.start, meeting.end));
            option->setObjectName(QStringLiteral("booking.move.option.") + QString::number(i));
            // While a move runs, and while the times are reloaded after a refused one, the old
            // times stay visible but cannot be clicked.
            option->setEnabled(!model_.busy());
            connect(option, &QPushButton::clicked, this, [this, booking, meeting] { model_.move(booking, meeting); });
            list_->addWidget(option);
        }
    } else {
        list_->addWidget(BookingPageWidgets::progress(QStringLiteral("booking.move.loading")));
    }
    list_->addStretch(1);
}
