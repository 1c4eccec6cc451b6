/*
 * Builds the host's view of a booking page: its status, its link, the upcoming bookings with their
 * actions, and a closing note. It reads the page, the bookings and the state of any move from the
 * model. Each button calls back into the model, and the changed state shows at the next build, so
 * the widgets hold no state of their own. Cancelling, blocking and asking for a new link are
 * handed to the model as pending choices instead of being carried out here.
 */
#include "DozudOru/booking/setup/BookingManageStep.h"

#include "DozudOru/booking/setup/BookingFormat.h"
#include "DozudOru/booking/setup/BookingSetupModel.h"
#include "DozudOru/booking/pages/PublicBookingRules.h"
#include "DozudOru/booking/setup/BookingSetupRules.h"
#include "DozudOru/booking/setup/BookingSheetParts.h"
#include "DozudOru/booking/setup/BookingTimePicker.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/guests/ItemParticipationChatMenu.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"

#include <QtCore/QUrl>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace BookingSheetParts;
using Components::Schemas::Booking;
using Components::Schemas::BookingMeeting;
using Components::Schemas::BookingMeetingMode;
namespace Sheet = L10n::Booking::Sheet;

namespace booking_manage_step {

// A chats menu of the sheet, which closes the sheet before the chat opens;
// none without a session or the application state to open it through.
QWidget* chatMenu(BookingSetupModel& model, const std::optional<Booking>& booking)
{
    Session* session = model.session();
    AppData* data = model.data();
    if (!session || !data)
        return nullptr;
    // Captures the model by reference, as the button closures here do, so the model must outlive
    // the widgets built from it.
    auto dismiss = [&model] { model.requestDismiss(); };
    // With a booking the menu belongs to that booking alone, without one to the whole item.
    if (booking)
        return ItemParticipationChatMenu::forBooking(session->client(), data->router(), *booking, false, dismiss);
    return new ItemParticipationChatMenu(session->client(), data->router(), model.itemId(), std::nullopt, std::nullopt,
                                         false, dismiss);
}

void addChatMenu(BookingSetupModel& model, const std::optional<Booking>& booking, QVBoxLayout* rows)
{
    // chatMenu() may return null, and then nothing is added and no gap is left.
    if (QWidget* menu = chatMenu(model, booking))
        rows->addWidget(menu, 0, Qt::AlignLeft);
}

void linkBlock(BookingSetupModel& model, QVBoxLayout* rows)
{
    const auto& page = model.page();
    const std::optional<QString> link = model.displayedLink();
    // Three cases, and their order matters: a closed page offers only to open it, whether or not a
    // link is known; an open page with no link to display explains that and offers a reissue;
    // otherwise the link is shown with its actions.
    if (!page.open) {
        QPushButton* open = button(L10n::Booking::open(), "booking.open", [&model] { model.openLink(); });
        open->setEnabled(!model.busy());
        rows->addWidget(open);
        return;
    }
    if (!link) {
        rows->addWidget(text(Sheet::legacy(), TypeScale::Style::footnote, Theme::text(), "booking.legacy"));
        rows->addWidget(button(Sheet::reissue(), "booking.reissue", [&model] { model.setReissue(true); }));
        return;
    }
    QLabel* shown = text(*link, TypeScale::Style::footnote, Theme::text(), "booking.link");
    // Lets the address be selected and copied by hand as well as with the button.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rows->addWidget(shown);
    auto* row = new QHBoxLayout;
    QPushButton* copy = button(L10n::Booking::copy(), "booking.copy", [&model] { model.copyLink(); });
    copy->setIcon(SymbolTable::icon(u"doc.on.doc", Theme::primary()));
    row->addWidget(copy);
    row->addStretch(1);
    // A link can be displayed without being shareable; then Copy stands alone in its row.
    if (model.shareableLink()) {
        QPushButton* share = button(L10n::Booking::share(), "booking.share", [&model] { model.share(); });
        share->setIcon(SymbolTable::icon(u"square.and.arrow.up", Theme::primary()));
        row->addWidget(share);
    }
    rows->addLayout(row);
    // Makes the same call as the reissue button above, so both ways to a new link meet in the
    // model.
    rows->addWidget(button(L10n::Booking::newLink(), "booking.newLink", [&model] { model.setReissue(true); },
                           &Theme::textMuted()));
}

// A ready meeting whose link is a web address: other schemes are not
// handed to the desktop (PublicBookingRules::joinAddress).
bool joinable(const Booking& booking)
{
    return PublicBookingRules::joinAddress(booking).has_value();
}

bool hasChat(const Booking& booking)
{
    // An absent flag counts as false and leaves it to the meeting: a ready zazor meeting has a
    // chat, while a ready one of another mode has none unless the flag is set.
    return booking.chatAvailable.value_or(false)
           || (booking.meeting && booking.meeting->mode == BookingMeetingMode::zazor
               && booking.meeting->status == BookingMeeting::StatusPayload::ready);
}

void bookingRow(BookingSetupModel& model, const Booking& booking, QVBoxLayout* rows)
{
    auto* box = new QWidget;
    // The box wraps the whole row, so that the context menu set on it below covers the row and not
    // a single label.
    box->setObjectName(QStringLiteral("booking.row.") + booking.id);
    auto* row = new QVBoxLayout(box);
    row->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    row->setSpacing(int(Theme::Space::xs));
    row->addWidget(text(booking.person.name.value_or(QStringLiteral("—")), TypeScale::Style::body, Theme::text()));
    // Weekday, day and start time, both read in the model's zone so that they cannot disagree
    // around midnight.
    row->addWidget(text(BookingFormat::dayText(booking.start, model.zone()) + QStringLiteral(" · ")
                            + BookingFormat::timeText(booking.start, model.zone()),
                        TypeScale::Style::caption, Theme::textMuted()));
    addChatMenu(model, booking, row);
    using By = Booking::ProposalPayload::ByPayload;
    // Empty without a proposal; both branches that show it check for one first.
    const QString proposal =
        booking.proposal ? BookingFormat::dayTimeText(booking.proposal->start, model.zone()) : QString();
    // The host's own proposal only waits and is told quietly. One made by the other side gets the
    // two answers.
    if (booking.proposal && booking.proposal->by == By::host) {
        row->addWidget(text(Sheet::proposed(proposal), TypeScale::Style::caption, Theme::textMuted()));
    } else if (booking.proposal) {
        row->addWidget(text(Sheet::guestProposed(proposal), TypeScale::Style::footnote, Theme::text()));
        auto* answers = new QHBoxLayout;
        // Each closure keeps its own copy of the booking, so a click does not depend on the
        // model's list still holding it.
        QPushButton* accept = button(L10n::Booking::Page::proposalAccept(), "booking.accept." + booking.id,
                                     [&model, booking] { model.answerProposal(booking, true); });
        QPushButton* decline = button(L10n::Booking::Page::proposalDecline(), "booking.decline." + booking.id,
                                      [&model, booking] { model.answerProposal(booking, false); });
        accept->setEnabled(!model.busy());
        decline->setEnabled(!model.busy());
        answers->addWidget(accept);
        answers->addStretch(1);
        answers->addWidget(decline);
        row->addLayout(answers);
    }
    // While this booking is being moved, the time picker takes the place of Propose, Join and the
    // meeting chat button. The answers above and the context menu below stay.
    if (model.movingId() == booking.id) {
        BookingTimePicker::picker(model, booking.id, booking.start, row);
    } else {
        auto* actions = new QHBoxLayout;
        // Copied so that the closure carries just the id, which is all that starting a move needs.
        const QString id = booking.id;
        actions->addWidget(button(Sheet::propose(), "booking.propose." + id, [&model, id] { model.startMoving(id); }));
        actions->addStretch(1);
        // Left out rather than disabled when there is no address to join by.
        if (joinable(booking))
            actions->addWidget(button(L10n::Booking::Page::join(), "booking.join." + id,
                                      [&model, booking] { model.join(booking); }));
        row->addLayout(actions);
        // Separate from the chats menu near the top of the row: this button opens the chat of the
        // meeting itself, and takes a line of its own.
        if (hasChat(booking)) {
            QPushButton* chat = button(L10n::string(QStringLiteral("booking.page.openChat")), "booking.chat." + id,
                                       [&model, booking] { model.openMeetingChat(booking); });
            chat->setEnabled(!model.busy());
            row->addWidget(chat);
        }
    }
    // The trailing swipe actions of a touch screen: the context menu here.
    ActionMenu::setContextActions(
        box, {MenuAction("booking.cancel." + booking.id, L10n::Booking::cancel(),
                         [&model, booking] { model.setCancelling(booking); })
                  .withDestructive(),
              MenuAction("booking.block." + booking.id, L10n::Booking::block(),
                         [&model, booking] { model.setBlocking(booking); })
                  .withWarning()});
    rows->addWidget(box);
}

}  // namespace booking_manage_step

void BookingManageStep::build(BookingSetupModel& model, QVBoxLayout* form)
{
    using namespace booking_manage_step;
    const auto& page = model.page();
    QVBoxLayout* rows = section(form, {}, "booking.manage");
    rows->addWidget(text(page.open ? Sheet::openStatus(page.upcoming) : Sheet::closedStatus(),
                         TypeScale::Style::headline, Theme::text(), "booking.status"));
    rows->addWidget(text(BookingSetupRules::settingsSummary(page), TypeScale::Style::footnote, Theme::textMuted()));
    linkBlock(model, rows);
    // Bookings already made outlast the closing of a page: closed with 2 upcoming it still has the
    // item's chats menu, closed with 0 it has none.
    if (page.open || page.upcoming >= 1)
        addChatMenu(model, std::nullopt, rows);
    rows->addWidget(button(Sheet::settings(), "booking.settings", [&model] { model.setStep(BookingSetupStep::when); }));
    // The counterpart of the open button in linkBlock(): a page shows one or the other, depending
    // on whether it is open.
    if (page.open) {
        QPushButton* close = button(L10n::Booking::close(), "booking.close", [&model] { model.closeLink(); },
                                    &Theme::danger());
        close->setEnabled(!model.busy());
        rows->addWidget(close);
    }
    // The list decides whether the section exists, but its heading takes the page's count, not the
    // number of rows.
    if (!model.bookings().isEmpty()) {
        QVBoxLayout* list = section(form, L10n::Booking::upcoming(page.upcoming), "booking.upcoming");
        for (const Booking& booking : model.bookings())
            bookingRow(model, booking, list);
    }
    // Stands last and does not depend on the page's state.
    QVBoxLayout* note = section(form);
    note->addWidget(text(Sheet::notifyNote(), TypeScale::Style::footnote, Theme::textMuted()));
}
