/*
 * Shows the booking page as a sheet: header, scrolling content and a submit bar beneath it. State
 * flows one way: a click calls the model, the model emits changed(), and rebuild() draws the
 * content again from what the model holds. A few things outlast a rebuild and are carried over:
 * the reminder rows, the stuck row, the cancel dialog and the bar. The section builders read the
 * loaded page directly, so rebuild() calls them only once there is one.
 */
#include "DozudOru/booking/pages/PublicBookingSheet.h"

#include "DozudOru/booking/pages/BookingLinks.h"
#include "DozudOru/booking/pages/BookingPageWidgets.h"
#include "DozudOru/booking/setup/BookingChip.h"
#include "DozudOru/booking/setup/CancelBookingDialog.h"
#include "DozudOru/booking/pages/PublicBookingModel.h"
#include "DozudOru/booking/pages/BookingReminderRows.h"
#include "DozudOru/booking/reminders/BookingReminderTime.h"
#include "DozudOru/booking/reminders/GoogleStuckRow.h"
#include "DozudOru/booking/setup/CalendarCopyButton.h"
#include "DozudOru/booking/reminders/TelegramRemindRow.h"
#include "DozudOru/calendar/CalendarWidgets.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "api/schema/Schemas/GoogleCalendarStatus.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"

#include <QtCore/QSet>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::Booking;
using Components::Schemas::BookingCancelReason;
using Components::Schemas::GoogleCalendarStatus;
using Components::Schemas::Meeting;
using Components::Schemas::PublicBookingPage;
using BookingPageWidgets::label;
using BookingPageWidgets::plainButton;
using Style = TypeScale::Style;

namespace public_booking_sheet {

// Returns the widget without a parent and hands its layout back through the reference. The caller
// has to add it to a layout, which then gives it a parent and an owner.
QWidget* column(QVBoxLayout*& layout, int spacing)
{
    auto* widget = new QWidget;
    layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

// Names a time by its UTC instant, so the object name stays the same when the page switches zones:
// 14:30 at UTC+3 ends in T11:30:00Z in either view.
QString timeKey(const QDateTime& start)
{
    return start.toUTC().toString(Qt::ISODate);
}

}  // namespace public_booking_sheet

using namespace public_booking_sheet;

// Both callbacks must be set, as they are called without a check. The model is a child of the
// sheet and goes with it; the reminder callbacks reach it through this sheet and hand back its
// tasks, so errors of remindBefore() arrive in the rows.
PublicBookingSheet::PublicBookingSheet(BookingClient client, AppData* data, QString token, std::function<void()> onMine,
                                       std::function<void()> dismiss, QWidget* parent)
    : Screen(parent), client_(client), model_(new PublicBookingModel(client, data, std::move(token), this)),
      onMine_(std::move(onMine)), dismiss_(std::move(dismiss)),
      reminders_(*this, client, [this](QString id, qint64 minutes) { return model_->remindBefore(id, minutes); },
                 [this](QString id, bool on) { return model_->remindInMessenger(id, on); })
{
    setObjectName(QStringLiteral("PublicBookingSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new SheetHeader(L10n::Booking::Page::kicker(), this);
    header->addCancelButton(QStringLiteral("booking.page.cancel"), [this] { dismiss_(); });
    header->addDoneButton(QStringLiteral("booking.page.toMine"), [this] { onMine_(); })->setText(L10n::Booking::Page::toMine());
    layout->addWidget(header);

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    // The one layout that rebuild() empties and fills; header and bar lie outside it.
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l));
    list_->setSpacing(int(Theme::Space::l));
    scroll_->setWidget(content);
    layout->addWidget(scroll_, 1);

    // Built once and kept below the scroll area, so the submit button stays in view however long
    // the list gets. Later calls of updateBar() change only its texts and state.
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("booking.page.bar"));
    auto* barLayout = new QVBoxLayout(bar_);
    barLayout->setContentsMargins(int(Theme::Space::l), 10, int(Theme::Space::l), 10);
    barLayout->setSpacing(6);
    barRange_ = label(QString(), Style::footnote, Theme::textMuted(), bar_);
    barRange_->setAlignment(Qt::AlignCenter);
    barLayout->addWidget(barRange_);
    submit_ = new ZazorButton(ZazorButtonStyle::Kind::primary, QString(), bar_);
    submit_->setObjectName(QStringLiteral("booking-submit"));
    // The task runs on without being awaited; its progress and outcome come back through
    // changed().
    connect(submit_, &QPushButton::clicked, this, [this] { model_->book(); });
    barLayout->addWidget(submit_);
    layout->addWidget(bar_);

    connect(model_, &PublicBookingModel::changed, this, &PublicBookingSheet::rebuild);
    connect(model_, &PublicBookingModel::dismissRequested, this, [this] { dismiss_(); });
    // Loading hangs on the sheet's appearance, not on its construction.
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) { return model_->load(); });
    // Draws the first state by hand, before any changed(): no page and not gone, hence the
    // progress row and a hidden bar.
    rebuild();
}

void PublicBookingSheet::rebuild()
{
    // Has to run before the list is emptied, or the rows meant to survive would be cleared along
    // with their cards.
    keepRows();
    CalendarWidgets::clear(list_);

    const auto& page = model_->page();
    if (!page) {
        // gone() is true only when a load has ended and no page was ever received; until then the
        // same empty state means loading.
        if (model_->gone()) {
            QLabel* gone = label(L10n::Booking::Page::gone(), Style::body, Theme::textMuted());
            gone->setObjectName(QStringLiteral("booking.page.gone"));
            list_->addWidget(gone);
        } else {
            list_->addWidget(BookingPageWidgets::progress(QStringLiteral("booking.page.loading")));
        }
    } else {
        addHeader();
        for (const Booking& booking : page->mine.value_or(QList<Booking>()))
            addBookingCard(booking);
        addGoogleSection();
        // The notice goes directly above the times, because it explains what picking one of them
        // will do.
        addNotice();
        addFreeTimes();
    }
    // Takes up the spare height, so short content stays at the top.
    list_->addStretch(1);
    updateBar();
    showCancel();
}

void PublicBookingSheet::showCancel()
{
    // rebuild() comes here on each change while the dialog is open, so an existing dialog has to
    // stop a second one from being presented.
    if (!model_->cancelling() || cancelDialog_)
        return;
    cancelDialog_ = CancelBookingDialog::present(
        this, *model_->cancelling(), false,
        [this](const Booking& booking, BookingCancelReason reason) { model_->cancel(booking, reason); },
        [this] { model_->setCancelling(std::nullopt); });
}

void PublicBookingSheet::keepRows()
{
    QSet<QString> listed;
    if (model_->page()) {
        // Collects the ids of the bookings still on the page, for the reminder rows to be kept by.
        // With no page the set is empty.
        for (const Booking& booking : model_->page()->mine.value_or(QList<Booking>()))
            listed.insert(booking.id);
    }
    reminders_.keep(listed);
    if (stuckRow_)
        stuckRow_->setParent(this);
}

void PublicBookingSheet::addHeader()
{
    const PublicBookingPage& page = *model_->page();
    QVBoxLayout* column = nullptr;
    // Qualified because the local layout variable hides the function of the same name.
    QWidget* header = public_booking_sheet::column(column, int(Theme::Space::xs));
    header->setObjectName(QStringLiteral("booking.page.header"));
    column->addWidget(label(page.title, Style::title3, Theme::text(), header, QFont::DemiBold));
    if (page.hostName)
        column->addWidget(label(L10n::Booking::Page::by(*page.hostName), Style::body, Theme::textMuted(), header));
    // Added even when the page has neither length nor mode; the label is then empty.
    QLabel* facts = label(PublicBookingRules::factsLine(page), Style::footnote, Theme::textMuted(), header);
    facts->setObjectName(QStringLiteral("booking.page.facts"));
    column->addWidget(facts);
    if (page.viewerIsHost) {
        QLabel* host = label(L10n::Booking::Page::host(), Style::footnote, Theme::textMuted(), header);
        host->setObjectName(QStringLiteral("booking.page.hostNote"));
        column->addWidget(host);
    }
    if (page.blocked)
        column->addWidget(label(L10n::Booking::Page::blocked(), Style::body, Theme::danger(), header));
    // The last outcome stays here through reloads until a new pick, a started move or another
    // outcome replaces or clears it. The colour follows failed(), which is set together with the
    // text.
    if (model_->result()) {
        QLabel* result = label(*model_->result(), Style::body, model_->failed() ? Theme::danger() : Theme::primary(), header);
        result->setObjectName(QStringLiteral("booking.page.result"));
        column->addWidget(result);
    }
    list_->addWidget(header);
}

// Draws one booking the guest holds. The reference points into a list that lives only during
// rebuild(), so the click handlers below capture the booking, or its id, by value.
void PublicBookingSheet::addBookingCard(const Booking& booking)
{
    const QTimeZone zone = model_->displayZone();
    const std::optional<QTimeZone> host = model_->hostZone();
    QVBoxLayout* column = nullptr;
    QWidget* content = public_booking_sheet::column(column, int(Theme::Space::s));
    content->setObjectName(QStringLiteral("booking.page.card.") + booking.id);

    QLabel* booked = label(L10n::Booking::Page::youBooked(), Style::headline, Theme::primary(), content);
    auto* bookedRow = new QHBoxLayout;
    auto* check = new QLabel(content);
    check->setPixmap(SymbolTable::pixmap(u"checkmark.circle.fill", TypeScale::size(Style::headline),
                                         Theme::primary().current(), devicePixelRatioF()));
    bookedRow->addWidget(check);
    bookedRow->addWidget(booked, 1);
    column->addLayout(bookedRow);
    column->addWidget(label(PublicBookingRules::rangeText(booking.start, booking.end, zone), Style::title3, Theme::text(),
                            content, QFont::DemiBold));
    // Taken at the booking's start, so a zone with summer time shows the offset that holds on that
    // day.
    QString offset = BookingFormat::zoneOffsetText(zone, booking.start);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The device's time is added only when it tells the guest something new: the page shows the
    // host's zone and the two offsets differ now. With the host at UTC+3 and the device at UTC+1,
    // a 14:30 booking also gets 12:30; two zones with different names but one offset get nothing
    // extra.
    if (host && !model_->local()
        && BookingFormat::zoneOffsetText(*host, now) != BookingFormat::zoneOffsetText(QTimeZone::systemTimeZone(), now))
        offset += QStringLiteral(" · ")
                  + L10n::Booking::Page::localTime(BookingFormat::timeText(booking.start, QTimeZone::systemTimeZone()));
    QLabel* offsetLine = label(offset, Style::caption, Theme::textMuted(), content);
    offsetLine->setObjectName(QStringLiteral("booking.page.offset"));
    column->addWidget(offsetLine);
    QLabel* meeting = label(PublicBookingRules::meetingLine(booking, model_->page()->meetingMode), Style::footnote,
                            Theme::text(), content);
    meeting->setObjectName(QStringLiteral("booking.page.meetingLine"));
    column->addWidget(meeting);
    // This check is what allows addProposal() to read the proposal without testing it.
    if (PublicBookingRules::hasHostProposal(booking))
        addProposal(booking, column);
    if (booking.guestNote)
        column->addWidget(label(*booking.guestNote, Style::subheadline, Theme::text(), content));

    // No button appears without a usable address. The address and the service base are copied into
    // the handler, which may run long after this function ends.
    if (const std::optional<QUrl> join = PublicBookingRules::joinAddress(booking)) {
        const QUrl base = BookingClients::serviceBase(client_);
        column->addWidget(BookingPageWidgets::linkButton(QStringLiteral("booking.page.join"), L10n::Booking::Page::join(),
                                      [url = *join, base] { BookingLinks::open(url, base, BookingLinks::Kind::meeting); }, content),
                          0, Qt::AlignLeft);
    }
    if (PublicBookingRules::showsMeetingChat(booking)) {
        QPushButton* chat = plainButton(QStringLiteral("booking.page.openChat"),
                                        L10n::string(QStringLiteral("booking.page.openChat")),
                                        [this, booking] { model_->openMeeting(booking); }, content);
        // openMeeting() has no guard of its own against a second call, so the button is held back
        // while a request runs.
        chat->setEnabled(!model_->busy());
        column->addWidget(chat, 0, Qt::AlignLeft);
    }
    column->addWidget(new CalendarCopyButton({CalendarCopy::booking(booking)}, content), 0, Qt::AlignLeft);

    auto* actions = new QHBoxLayout;
    // Sends nothing yet: it marks this booking as the one to move, and the time picked afterwards
    // goes out through the submit bar.
    actions->addWidget(BookingPageWidgets::linkButton(QStringLiteral("booking.page.move"), L10n::Booking::Page::move(),
                                   [this, id = booking.id] { model_->startMove(id); }, content));
    actions->addStretch(1);
    QPushButton* cancel = BookingPageWidgets::plainDestructiveButton(
        QStringLiteral("booking.page.cancelBooking"), L10n::Booking::cancel(),
        [this, booking] { model_->setCancelling(booking); }, content);
    actions->addWidget(cancel);
    column->addLayout(actions);
    column->addWidget(BookingPageWidgets::linkButton(QStringLiteral("booking.page.mine"), L10n::Booking::Page::toMine(), [this] { onMine_(); },
                                  content),
                      0, Qt::AlignLeft);
    // Taken from the shared reminder rows and not created here, so a row can carry on across
    // rebuilds as long as its booking is listed.
    column->addWidget(reminders_.time(booking));
    column->addWidget(reminders_.messenger(booking));
    list_->addWidget(BookingPageWidgets::card(content));
}

// Requires a proposal on the booking. The new block goes into the card's column that the caller
// passes in.
void PublicBookingSheet::addProposal(const Booking& booking, QVBoxLayout* column)
{
    const QTimeZone zone = model_->displayZone();
    QVBoxLayout* block = nullptr;
    QWidget* proposal = public_booking_sheet::column(block, 6);
    proposal->setObjectName(QStringLiteral("booking.page.proposal"));
    block->addWidget(label(L10n::Booking::Page::proposalFromHost(PublicBookingRules::whenText(booking.proposal->start, zone)),
                           Style::subheadline, Theme::text(), proposal, QFont::DemiBold));
    block->addWidget(label(L10n::Booking::Page::proposalKeep(), Style::caption, Theme::textMuted(), proposal));
    auto* buttons = new QHBoxLayout;
    auto* accept = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Booking::Page::proposalAccept(), proposal);
    accept->setObjectName(QStringLiteral("booking.page.proposalAccept"));
    // The captured copy holds the proposal as drawn on this card, and answer() sends that start
    // back, even if a reload has since brought another one.
    connect(accept, &QPushButton::clicked, this, [this, booking] { model_->answer(booking, true); });
    auto* decline = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Booking::Page::proposalDecline(), proposal);
    decline->setObjectName(QStringLiteral("booking.page.proposalDecline"));
    connect(decline, &QPushButton::clicked, this, [this, booking] { model_->answer(booking, false); });
    // Both buttons are held back together: answer() does not check busy itself, so this keeps a
    // second answer from starting during the first.
    accept->setEnabled(!model_->busy());
    decline->setEnabled(!model_->busy());
    buttons->addWidget(accept);
    buttons->addWidget(decline);
    buttons->addStretch(1);
    block->addLayout(buttons);
    column->addWidget(proposal);
}

void PublicBookingSheet::addGoogleSection()
{
    const PublicBookingPage& page = *model_->page();
    // Left out when Google Calendar is not available, and also for a guest without a booking, who
    // has nothing to copy there yet.
    if (!page.googleCalendar || !page.googleCalendar->available || page.mine.value_or(QList<Booking>()).isEmpty())
        return;
    const GoogleCalendarStatus& google = *page.googleCalendar;
    QVBoxLayout* column = nullptr;
    QWidget* section = public_booking_sheet::column(column, int(Theme::Space::s));
    section->setObjectName(QStringLiteral("booking.page.google"));
    if (google.connected) {
        // A connection without a known address is shown under the plain name instead.
        QLabel* on = label(L10n::Booking::Page::googleOn(google.email.value_or(QStringLiteral("Google"))), Style::footnote,
                           Theme::text(), section);
        on->setObjectName(QStringLiteral("booking.page.googleOn"));
        column->addWidget(on);
    } else {
        QPushButton* offer = plainButton(QStringLiteral("booking.page.googleOffer"), L10n::Booking::Page::googleOffer(),
                                         [this] { model_->connectGoogle(); }, section);
        // Held back during any request of the model, not just this one, since they share one busy
        // flag.
        offer->setEnabled(!model_->busy());
        column->addWidget(offer, 0, Qt::AlignLeft);
    }
    // Created the first time the section is shown and reused from then on, with only its status
    // updated, so what the row holds is not lost when the page is redrawn.
    if (!stuckRow_)
        stuckRow_ = new GoogleStuckRow(client_, google.stuck, google.connected, [this] { return model_->load(); });
    else
        stuckRow_->setStatus(google.stuck, google.connected);
    // Adding the row to the layout moves it from the sheet into this section; keepRows() takes it
    // out again before the next clearing.
    column->addWidget(stuckRow_);
    list_->addWidget(BookingPageWidgets::card(section));
    list_->addWidget(label(L10n::Booking::Page::googleNote(), Style::caption, Theme::textMuted()));
}

void PublicBookingSheet::addNotice()
{
    const PublicBookingPage& page = *model_->page();
    const PublicBookingRules::MoveTarget target = model_->moveTarget();
    QString notice;
    // Has to be tested first: during a move target.replaced is set as well, and the text about the
    // limit of one would appear instead.
    if (model_->moving())
        notice = L10n::Booking::Page::moveTitle() + QLatin1Char('\n') + L10n::Booking::Page::moveKeep();
    else if (target.limitReached)
        notice = L10n::Booking::Page::limitMany(page.perPersonLimit.value_or(0));
    else if (target.replaced)
        notice = L10n::Booking::Page::limitOne();
    if (notice.isEmpty())
        return;
    QLabel* text = label(notice, Style::footnote, Theme::text());
    text->setObjectName(QStringLiteral("booking.page.notice"));
    list_->addWidget(text);
}

void PublicBookingSheet::addFreeTimes()
{
    const PublicBookingPage& page = *model_->page();
    if (page.meetings.isEmpty()) {
        QLabel* none = label(L10n::Booking::Page::none(), Style::body, Theme::textMuted());
        none->setObjectName(QStringLiteral("booking.page.none"));
        list_->addWidget(none);
        return;
    }
    const QTimeZone zone = model_->displayZone();
    // Groups, index and zone are read from the same unchanged model state, so the index fits these
    // groups.
    const auto groups = model_->dayGroups();
    const int selected = model_->selectedDay();

    auto* days = new HorizontalStrip(6, QMargins());
    for (int i = 0; i < groups.size(); ++i) {
        const QString key = groups[i].day;
        days->addWidget(BookingPageWidgets::chip(QStringLiteral("booking.page.day.") + key,
                                                      BookingFormat::dayText(groups[i].items.first().start, zone),
                                                      i == selected, false, [this, key] { model_->chooseDay(key); }));
    }
    list_->addWidget(days);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QTimeZone device = QTimeZone::systemTimeZone();
    const std::optional<QTimeZone> host = model_->hostZone();
    const QString mine = BookingFormat::zoneOffsetText(device, now);
    // Names the zone the times below are in. Without a usable host zone that is the device's,
    // whatever local() says, just as displayZone() decides.
    QLabel* zoneLine = label(model_->local() || !host ? L10n::Booking::Page::zoneMine(mine)
                                                      : L10n::Booking::Page::zoneHost(BookingFormat::zoneOffsetText(*host, now)),
                             Style::footnote, Theme::textMuted());
    zoneLine->setObjectName(QStringLiteral("booking.page.zone"));
    list_->addWidget(zoneLine);
    // Offered only when switching would change the times: host and device both at UTC+3 get no
    // switch. Its text names the zone it leads to, not the current one.
    if (host && BookingFormat::zoneOffsetText(*host, now) != mine) {
        const QString text = model_->local() ? L10n::Booking::Page::zoneToHost(BookingFormat::zoneOffsetText(*host, now))
                                             : L10n::Booking::Page::zoneToMine(mine);
        QPushButton* zoneSwitch = BookingPageWidgets::linkButton(QStringLiteral("booking.page.zoneSwitch"), text,
                                                                 [this] { model_->toggleZone(); });
        zoneSwitch->setFont(TypeScale::font(Style::footnote));
        list_->addWidget(zoneSwitch, 0, Qt::AlignLeft);
    }

    auto* grid = new QWidget;
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(int(Theme::Space::s));
    gridLayout->setVerticalSpacing(int(Theme::Space::s));
    const bool canBook = model_->canBook();
    // The index is -1 when there are no groups, and the grid then stays empty.
    const QList<Meeting> meetings = selected >= 0 ? groups[selected].items : QList<Meeting>();
    for (int i = 0; i < meetings.size(); ++i) {
        const Meeting& meeting = meetings[i];
        const bool full = PublicBookingRules::isFull(meeting);
        // An empty pick equals no start. The guest's own time is marked as well, though it cannot
        // be picked.
        const bool on = model_->picked() == meeting.start || meeting.mine.has_value();
        BookingChip* chip = BookingPageWidgets::chip(QStringLiteral("booking.page.time.") + timeKey(meeting.start),
                                                     BookingFormat::timeText(meeting.start, zone), on, full,
                                                     [this, start = meeting.start] { model_->pick(start); });
        // A page that takes no booking still lists its times, but none can be clicked. While a
        // request runs they are held back too, so the pick cannot change under it.
        chip->setEnabled(canBook && !full && !meeting.mine && !model_->busy());
        // A full time stays in its place, half seen; the guest's own time and
        // the times while a request runs stay whole.
        chip->setFaded(full);
        // Fills rows of three from the left: the fifth time, with i = 4, lands in row 1, column 1.
        gridLayout->addWidget(chip, i / 3, i % 3, Qt::AlignCenter);
    }
    // Equal stretch keeps three even columns, also when a day has only one or two times.
    for (int c = 0; c < 3; ++c)
        gridLayout->setColumnStretch(c, 1);
    list_->addWidget(grid);
}

void PublicBookingSheet::updateBar()
{
    // Goes by the chosen meeting and not the raw pick, so the bar vanishes when a reload shows
    // that the time was taken, and returns if it becomes free while still picked.
    const std::optional<Meeting> chosen = model_->chosenMeeting();
    bar_->setVisible(chosen.has_value());
    if (!chosen)
        return;
    const QTimeZone zone = model_->displayZone();
    barRange_->setText(PublicBookingRules::rangeText(chosen->start, chosen->end, zone));
    const QString time = BookingFormat::timeText(chosen->start, zone);
    // Uses the same move target that book() reads on the click, so the button says "move" exactly
    // when a booking would be moved.
    submit_->setText(model_->moveTarget().replaced ? L10n::Booking::Page::moveAt(time) : L10n::Booking::Page::bookAt(time));
    // Disabled as a visible sign; book() checks busy as well.
    submit_->setEnabled(!model_->busy());
}
