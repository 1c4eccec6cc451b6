/*
 * Shows the user's bookings in two tabs, as cards grouped by day, with the actions a guest can
 * take on them. The view draws from MyBookingsModel: clicks call the model, the model emits
 * changed(), and rebuild() throws the list away and builds it again. Whatever must survive a
 * rebuild, such as the open section or the booking being cancelled, is therefore kept in the model
 * and not in the widgets. The move sheet, the cancel dialog and the error message also open and
 * close by that state. Loading begins when the screen appears.
 */
#include "DozudOru/booking/pages/MyBookingsView.h"

#include "DozudOru/booking/setup/BookingFormat.h"
#include "DozudOru/booking/pages/BookingLinks.h"
#include "DozudOru/booking/pages/BookingPageWidgets.h"
#include "DozudOru/booking/setup/CancelBookingDialog.h"
#include "DozudOru/booking/pages/MyBookingMoveSheet.h"
#include "DozudOru/booking/pages/MyBookingsModel.h"
#include "DozudOru/booking/pages/PublicBookingRules.h"
#include "DozudOru/booking/reminders/BookingReminderTime.h"
#include "DozudOru/booking/reminders/TelegramRemindRow.h"
#include "DozudOru/booking/setup/CalendarCopyButton.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/guests/ItemParticipationChatMenu.h"
#include "DozudOru/calendar/CalendarWidgets.h"
#include "DozudOru/mainwindow/EmptyStateView.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "design-system/Hairline.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/ui/AccessibleSilence.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QSet>
#include <QtGui/QShortcut>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::Booking;
using Components::Schemas::BookingCancelReason;
using Components::Schemas::BookingStatus;
using BookingPageWidgets::label;
using BookingPageWidgets::plainButton;
using Style = TypeScale::Style;

namespace my_bookings_view {

// The widest the column of cards grows; in a wider window it is limited by readableWidth().
constexpr int maxWidth = 740;

// The margins are set to zero because a new layout otherwise takes the style's own, which would
// add up in nested columns.
QVBoxLayout* columnOf(QWidget* widget, int spacing)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The start and end times on a badge tinted with the primary colour.
QWidget* timeBadge(const Booking& booking)
{
    constexpr double radius = 10;
    // The same zone is used to group the cards by day, so a badge and the header above it agree.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    auto* badge = new RoundedFill(Theme::primary().withOpacity(0.1), radius);
    badge->setObjectName(QStringLiteral("booking.mine.badge"));
    auto* layout = new QVBoxLayout(badge);
    const int pad = int(Theme::Space::s);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(3);
    // Digits of one width, so that the badges of a list line up.
    const auto line = [badge](const QString& text, Style style, const char* name) {
        QLabel* made = label(text, style, Theme::primary(), badge);
        made->setFont(MonospacedDigits::of(made->font()));
        // A time broken over two lines would make its badge taller than the others.
        made->setWordWrap(false);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    QLabel* start = line(BookingFormat::timeText(booking.start, zone), Style::headline, "booking.mine.badge.start");
    QLabel* end = line(QStringLiteral("\u2013 ") + BookingFormat::timeText(booking.end, zone), Style::caption,
                       "booking.mine.badge.end");
    layout->addWidget(start);
    layout->addWidget(end);
    // The two lines are read as one.
    AccessibleSilence::ofChildren(badge);
    // The end label already carries its dash, so 14:30 and 15:00 are read as "14:30 – 15:00".
    badge->setAccessibleName(start->text() + QLatin1Char(' ') + end->text());
    return badge;
}

}  // namespace my_bookings_view

using namespace my_bookings_view;

// Builds the parts that stay for the life of the screen: title, tabs, the empty list column, the
// host of the move sheet and the refresh shortcut. The reminder callbacks return the model's task,
// so an error thrown by remindBefore() reaches the one who awaits it.
MyBookingsView::MyBookingsView(BookingClient client, AppData* data, QWidget* parent)
    : Screen(parent), client_(client), data_(data), model_(new MyBookingsModel(client, data, this)),
      reminders_(*this, client, [this](QString id, qint64 minutes) { return model_->remindBefore(id, minutes); },
                 [this](QString id, bool on) { return model_->remindInMessenger(id, on); })
{
    setObjectName(QStringLiteral("screen.MyBookingsView"));
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = columnOf(content, int(Theme::Space::m));
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, pad, pad, pad);

    column->addWidget(label(L10n::Booking::Mine::title(), Style::title2, Theme::text(), content, QFont::DemiBold));
    auto* tabs = new QHBoxLayout;
    auto* control = new ZazorSegmentedControl(content);
    upcoming_ = control->addSegment(QStringLiteral("booking.mine.upcoming"), L10n::Booking::History::upcoming());
    past_ = control->addSegment(QStringLiteral("booking.mine.past"), L10n::Booking::History::past());
    tabs->addWidget(control);
    upcoming_->setChecked(true);
    // The clicked signal comes from a click and not from setChecked(), so rebuild() can set the
    // segments from the model without calling setHistory() again.
    connect(upcoming_, &QPushButton::clicked, this, [this] { model_->setHistory(false); });
    connect(past_, &QPushButton::clicked, this, [this] { model_->setHistory(true); });
    tabs->addStretch(1);
    column->addLayout(tabs);

    // The list has a widget and layout of its own, so that clearing it leaves the title and the
    // tabs in place.
    auto* items = new QWidget(content);
    list_ = columnOf(items, int(Theme::Space::m));
    column->addWidget(items);
    column->addStretch(1);
    scroll->setWidget(NativeLayout::readableWidth(content, maxWidth));
    layout->addWidget(scroll);

    moveHost_ = new SheetHost(this);
    moveHost_->bind(
        model_, &MyBookingsModel::changed,
        [this] { return model_->moving() ? QStringLiteral("move-") + model_->moving()->id : QString(); },
        [this]() -> QWidget* {
            QWidget* sheet = NativeLayout::sheetFrame(new MyBookingMoveSheet(*model_));
            // A move in flight keeps its sheet until the service answers.
            SheetWork::busyWhile(sheet, [model = QPointer<MyBookingsModel>(model_)] { return model && model->busy(); });
            return sheet;
        },
        [this] { model_->closeMove(); });

    // The desktop's form of pulling the list to refresh it.
    auto* refresh = new QShortcut(RefreshKey::sequence(), this);
    connect(refresh, &QShortcut::activated, this, [this] { model_->load(false); });

    connect(model_, &MyBookingsModel::changed, this, &MyBookingsView::rebuild);
    // Each appearance loads the first page again. Bookings already listed stay visible meanwhile,
    // since start() does not clear them.
    connect(this, &Screen::appeared, this, [this] { model_->start(); });
    // No load has run yet, so this first drawing shows the spinner.
    rebuild();
}

// Runs on every change of the model and draws the whole list anew. Widgets made here must not be
// kept across calls, and their handlers capture ids or bookings by value.
void MyBookingsView::rebuild()
{
    QSet<QString> listed;
    // Only the open booking has reminder rows, so the set passed to keep() holds one id at most.
    if (model_->openBooking())
        listed.insert(*model_->openBooking());
    reminders_.keep(listed);
    CalendarWidgets::clear(list_);
    upcoming_->setChecked(!model_->history());
    past_->setChecked(model_->history());
    addStateLines();

    const auto groups = BookingFormat::groupedByDay(model_->items(), QTimeZone::systemTimeZone());
    for (const auto& group : groups) {
        // The header takes its date from the group's first booking, which relies on a group never
        // being empty.
        QLabel* header = label(MyBookingsRules::dayHeader(group.items.first().start), Style::headline, Theme::textMuted());
        header->setObjectName(QStringLiteral("booking.mine.day.") + group.day);
        header->setContentsMargins(0, int(Theme::Space::s), 0, 0);
        list_->addWidget(header);
        for (const Booking& booking : group.items)
            list_->addWidget(card(booking));
    }
    // A cursor means that the service has a further page; after the last one the button is gone.
    if (model_->cursor()) {
        QPushButton* more = plainButton(QStringLiteral("booking.mine.more"), L10n::string(QStringLiteral("booking.mine.more")),
                                        [this] { model_->load(true); });
        // The model refuses a next page during a load anyway; the disabled button shows this to
        // the user.
        more->setEnabled(!model_->loading());
        list_->addWidget(more, 0, Qt::AlignHCenter);
    }
    // Both calls are repeated with each rebuild and return at once when there is nothing to show
    // or their dialog is already up.
    showError();
    showCancel();
}

// Puts the lines about the list's state above the cards. A failed load counts as loaded too, so a
// first load that fails replaces the spinner with the retry line, and the empty state is held back
// because nothing is known about the bookings.
void MyBookingsView::addStateLines()
{
    // Before the first page a spinner; a tab with nothing booked says so.
    if (!model_->loaded()) {
        QWidget* spinner = ProgressSpinner::centred();
        spinner->setObjectName(QStringLiteral("booking.mine.loading"));
        list_->addWidget(spinner);
    } else if (model_->items().isEmpty() && !model_->failed()) {
        auto* empty = new EmptyStateView(QStringLiteral("calendar.badge.clock"), L10n::Booking::Mine::title(),
                                         model_->history() ? L10n::Booking::History::empty()
                                                           : L10n::Booking::Mine::empty());
        empty->setObjectName(QStringLiteral("booking.mine.empty"));
        // Inside the list the description takes its whole width, so that
        // its lines are counted at the width they are drawn at.
        empty->messageLabel()->setMinimumWidth(empty->messageLabel()->maximumWidth());
        list_->addWidget(empty);
    }
    // Tested apart from the cases above, because a failed refresh can leave earlier bookings
    // listed; the line then stands over them.
    if (model_->failed()) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("booking.mine.failed"));
        auto* row = columnOf(line, int(Theme::Space::xs));
        row->addWidget(label(L10n::Booking::Page::availabilityFailed(), Style::body, Theme::textMuted(), line));
        // Retry asks for the first page, also when it was a next page that failed, and the answer
        // replaces the list.
        row->addWidget(plainButton(QStringLiteral("booking.mine.retry"), L10n::Common::retry(),
                                   [this] { model_->load(false); }, line),
                       0, Qt::AlignLeft);
        list_->addWidget(line);
    }
}

// Builds one booking's card. What stands under the texts depends on the tab: past bookings get a
// line with their outcome, upcoming ones their actions and the manage section, and a cancelled
// booking in the upcoming tab gets neither, only its struck-out title.
QWidget* MyBookingsView::card(const Booking& booking)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("booking.mine.card.") + booking.id);
    auto* column = columnOf(content, int(Theme::Space::m));
    auto* main = new QHBoxLayout;
    main->setSpacing(int(Theme::Space::m));
    main->addWidget(timeBadge(booking), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(Theme::Space::xs));
    const bool cancelled = booking.status == BookingStatus::cancelled;
    QLabel* title = label(booking.title, Style::headline, Theme::text(), content);
    // The label's own font is copied and changed, so that the size and weight of the headline
    // style are kept.
    QFont font = title->font();
    font.setStrikeOut(cancelled);
    title->setFont(font);
    texts->addWidget(title);
    // The host's name is optional, and without one the line is left out.
    if (booking.host.name)
        texts->addWidget(label(L10n::Booking::Mine::with(*booking.host.name), Style::subheadline, Theme::textMuted(), content));
    if (booking.guestNote && !booking.guestNote->isEmpty())
        texts->addWidget(label(*booking.guestNote, Style::subheadline, Theme::text(), content));
    main->addLayout(texts, 1);
    column->addLayout(main);

    if (model_->history()) {
        // Any booking in the past tab that is not cancelled reads as completed, since applyPage()
        // lets only ended ones in.
        QLabel* outcome = label(cancelled ? L10n::Booking::History::cancelled() : L10n::Booking::History::completed(),
                                Style::caption, Theme::textMuted(), content);
        outcome->setObjectName(QStringLiteral("booking.mine.outcome"));
        column->addWidget(outcome);
    } else if (!cancelled) {
        column->addWidget(actions(booking));
        column->addWidget(new Hairline);
        column->addWidget(manage(booking));
    }
    return BookingPageWidgets::card(content);
}

// Builds the answers to a host's proposal, the join link and the chat button, each only if the
// booking has it.
QWidget* MyBookingsView::actions(const Booking& booking)
{
    auto* widget = new QWidget;
    auto* column = columnOf(widget, int(Theme::Space::s));
    // The proposal is read without a further check below, so this test has to come first.
    if (PublicBookingRules::hasHostProposal(booking)) {
        const QString when = L10n::Formatter().dayMonthYearTime(booking.proposal->start);
        QLabel* proposal = label(L10n::Booking::Page::proposalFromHost(when), Style::subheadline, Theme::text(), widget,
                                 QFont::DemiBold);
        proposal->setObjectName(QStringLiteral("booking.mine.proposal"));
        column->addWidget(proposal);
        auto* answers = new QHBoxLayout;
        // Two answers in the ordinary button style: framed, so that they read
        // as the choice they are and not as text under the proposal.
        for (QPushButton* answer :
             {plainButton(QStringLiteral("booking.mine.accept"), L10n::Booking::Page::proposalAccept(),
                          [this, booking] { model_->answer(booking, true); }, widget),
              plainButton(QStringLiteral("booking.mine.decline"), L10n::Booking::Page::proposalDecline(),
                          [this, booking] { model_->answer(booking, false); }, widget)}) {
            answer->setFlat(false);
            answers->addWidget(answer);
        }
        answers->addStretch(1);
        column->addLayout(answers);
    }
    auto* meeting = new QHBoxLayout;
    meeting->setSpacing(int(Theme::Space::s));
    // Without an address to join there is no button. The address and the service's base are copied
    // into the handler, as the locals are gone by the time of the click.
    if (const std::optional<QUrl> join = PublicBookingRules::joinAddress(booking)) {
        const QUrl base = model_->serviceBase();
        meeting->addWidget(BookingPageWidgets::linkButton(QStringLiteral("booking.mine.join"), L10n::Booking::Page::join(),
                                       [url = *join, base] { BookingLinks::open(url, base, BookingLinks::Kind::meeting); }, widget));
    }
    // A booking that says nothing about chat is treated as having none.
    if (booking.chatAvailable.value_or(false)) {
        QPushButton* chat = plainButton(QStringLiteral("booking.mine.chat"), L10n::string(QStringLiteral("booking.page.openChat")),
                                        [this, booking] { model_->openChat(booking); }, widget);
        chat->setIcon(SymbolTable::icon(u"bubble.left", Theme::primary()));
        meeting->addWidget(chat);
    }
    meeting->addStretch(1);
    column->addLayout(meeting);
    // busy() is one flag for the whole model, so an action on one booking disables these buttons
    // on all cards. answer() and openChat() set the flag without testing it, so it is this line
    // that stops a second click during a request.
    widget->setEnabled(!model_->busy());
    return widget;
}

QWidget* MyBookingsView::manage(const Booking& booking)
{
    // With no section open the optional is empty and equals no id, so this is false for every
    // card.
    const bool open = model_->openBooking() == booking.id;
    // Only the open section is built: a closed one holds nothing.
    auto* section = new QWidget;
    auto* group = new FullRowDisclosure(L10n::Booking::Mine::manage(), section, QStringLiteral("booking.mine.manage"));
    group->setLabelFont(TypeScale::font(Style::subheadline, QFont::DemiBold));
    group->setSymbol(QStringLiteral("slider.horizontal.3"));
    // The state is set before the signal is connected. Otherwise building the group could reach
    // setOpenBooking(), which emits changed() and would start another rebuild inside this one.
    group->setExpanded(open);
    // Opening one closes any other: the model holds the one open booking.
    connect(group, &FullRowDisclosure::expandedChanged, this, [this, id = booking.id](bool expanded) {
        model_->setOpenBooking(expanded ? std::optional<QString>(id) : std::nullopt);
    });
    if (!open)
        return group;

    section->setObjectName(QStringLiteral("booking.mine.manageSection"));
    auto* items = columnOf(section, int(Theme::Space::s));
    items->setContentsMargins(0, int(Theme::Space::s), 0, 0);
    // Moving and the timed reminder make sense only before the start. At 10:15 a meeting that
    // began at 10:00 still offers the calendar copy, the messenger reminder and the cancel button,
    // but not these two.
    if (booking.start > QDateTime::currentDateTimeUtc()) {
        QPushButton* move = plainButton(QStringLiteral("booking.mine.move"), L10n::Booking::Page::move(),
                                        [this, booking] { model_->openMove(booking); }, section);
        move->setIcon(SymbolTable::icon(u"calendar", Theme::primary()));
        items->addWidget(move, 0, Qt::AlignLeft);
        items->addWidget(reminders_.time(booking));
    }
    auto* copy = new CalendarCopyButton({CalendarCopy::booking(booking)}, section);
    items->addWidget(copy, 0, Qt::AlignLeft);
    // The chat menu needs the router, which comes from AppData, so without it the row is left out.
    if (data_) {
        items->addWidget(ItemParticipationChatMenu::forBooking(client_(), data_->router(), booking, true, {}, section), 0,
                         Qt::AlignLeft);
    }
    items->addWidget(reminders_.messenger(booking));
    QPushButton* cancel = BookingPageWidgets::plainDestructiveButton(
        QStringLiteral("booking.mine.cancel"), L10n::Booking::cancel(),
        [this, booking] { model_->setCancelling(booking); }, section);
    items->addWidget(cancel, 0, Qt::AlignLeft);
    // Only the section is disabled, so the disclosure itself can still be closed during a request.
    section->setEnabled(!model_->busy());
    return group;
}

// Opens the cancel dialog for the booking the model has noted. The test of cancelDialog_ matters
// because rebuilds go on while the dialog is up, and each would otherwise open one more.
void MyBookingsView::showCancel()
{
    if (!model_->cancelling() || cancelDialog_)
        return;
    cancelDialog_ = CancelBookingDialog::present(
        this, *model_->cancelling(), false,
        [this](const Booking& booking, BookingCancelReason reason) { model_->cancel(booking, reason); },
        [this] { model_->setCancelling(std::nullopt); });
}

// Shows the text of a failed action once. The model keeps the text until the message is closed,
// and rebuilds in between find alert_ set and leave it alone.
void MyBookingsView::showError()
{
    const std::optional<QString>& text = model_->actionError();
    if (!text || alert_)
        return;
    alert_ = new QMessageBox(QMessageBox::NoIcon, *text, *text, QMessageBox::Ok, this);
    alert_->setObjectName(QStringLiteral("booking.mine.alert"));
    alert_->setWindowModality(Qt::WindowModal);
    alert_->setAttribute(Qt::WA_DeleteOnClose);
    // dismissError() clears the text and emits changed(); the rebuild that follows finds no text
    // and opens nothing.
    connect(alert_, &QMessageBox::finished, this, [this] { model_->dismissError(); });
    // open() returns at once, unlike exec(), so the rebuild that called this can finish while the
    // message is shown.
    alert_->open();
}
