/*
 * Shows one event to the person invited to it and sends their actions to the server. The state
 * lives in page_, failed_ and busy_; rebuild() turns that state into a single widget in the stack,
 * so handlers change the fields and then rebuild instead of editing widgets in place. Requests are
 * coroutines that can outlive the view, which is why they hold a QPointer to it and test it after
 * each wait before touching a member. Answers and reminders come back as a whole new guests page,
 * while taking a step is followed by a fresh load.
 */
#include "DozudOru/guests/GuestEventView.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/booking/reminders/TelegramRemindRow.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/guests/EventGuestChatButton.h"
#include "DozudOru/guests/GuestsWidgets.h"
#include "DozudOru/guests/ItemParticipationChatMenu.h"
#include "DozudOru/guests/SystemDateText.h"
#include "DozudOru/itemcard/ItemCardRoute.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/ReadableWidthFrame.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/world/PixelIslandHero.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/RepeatPreset.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Guests.h"
#include "store/LocalStore.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QTimer>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace guest_event_view {

using AiSettingsWidgets::rows;
using AiSettingsWidgets::section;
using Components::Schemas::GuestStatus;
using GuestsWidgets::line;

// The switch names each status without a default case; a value outside the three falls through to
// an empty string.
QString answerWords(GuestStatus status)
{
    switch (status) {
    case GuestStatus::going: return L10n::Guests::Status::going();
    case GuestStatus::declined: return L10n::Guests::Status::declined();
    case GuestStatus::invited: return L10n::Guests::Status::invited();
    }
    return {};
}

// The checked state mirrors `selected`, which comes from the loaded page and not from the click.
// Clicking toggles a checkable button by itself, but answer() rebuilds the section, so the new
// buttons show the stored answer again.
QPushButton* answerButton(const QString& name, const QString& text, bool selected, bool enabled)
{
    auto* button = new ZazorButton(selected ? ZazorButtonStyle::Kind::primary : ZazorButtonStyle::Kind::secondary, text);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setChecked(selected);
    button->setEnabled(enabled);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace guest_event_view

using guest_event_view::line;
using guest_event_view::rows;
using guest_event_view::section;

// hasSession_ is kept beside session_ because the QPointer turns null when the session is
// destroyed. Without the flag, viewer() could not tell a view opened without a session from one
// whose session has since gone.
GuestEventView::GuestEventView(Session* session, AppData& data, QString itemId, std::optional<QDateTime> occurrence,
                               QWidget* parent)
    : Screen(parent), session_(session), data_(&data), hasSession_(session != nullptr), itemId_(std::move(itemId)),
      occurrence_(std::move(occurrence)), stack_(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("guestEvent"));
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) { return load(); });
    // The page's refresh: F5 (and the platform's own refresh keys).
    auto* refresh = new QShortcut(RefreshKey::sequence(), this);
    // With this context the shortcut works while the focus is on this view or a widget inside it,
    // so other pages of the same window keep their own refresh.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] {
        tasks().start(QStringLiteral("refresh"), [this](TaskGuard) { return load(); });
    });
    // Nothing is loaded yet: page_ is empty and failed_ is false, so this first call puts up the
    // progress spinner.
    rebuild();
}

// The zero timer has this view as its context object, so the call is dropped if the view is
// destroyed first. When the item's card is showing, rebuild() returns early and leaves the card as
// it is.
void GuestEventView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    // Built again from the event loop, in the new language: the change
    // reaches the old rows after this.
    if (event->type() == QEvent::LanguageChange)
        QTimer::singleShot(0, this, [this] { rebuild(); });
}

ZazorClient GuestEventView::client() const
{
    if (session_)
        return session_->client();
    return data_->client();
}

// A view opened with a session answers from that session alone: if it is gone or has no user, the
// result is empty and data_'s user is not put in its place. The id decides which guest row, step
// and answer count as the viewer's own.
QString GuestEventView::viewer() const
{
    if (hasSession_) {
        if (session_)
            if (const std::optional<AuthUser> user = session_->user())
                return user->id;
        return QString();
    }
    return data_ ? data_->userId() : QString();
}

// A failure never clears page_, so a refresh that fails leaves the last loaded page on screen.
// Both outcomes reach the rebuild() at the end, unless the view was destroyed during the request.
QCoro::Task<> GuestEventView::load()
{
    const QPointer<GuestEventView> self(this);
    try {
        const ZazorClient api = client();
        const EventGuestsPage page = co_await api.eventGuests(itemId_);
        if (!self)
            co_return;
        page_ = page;
        failed_ = false;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // Failure counts only while there is nothing to show. A failed first load gives true and
        // the offline text; a failed refresh with a page already held gives false.
        failed_ = !page_.has_value();
    }
    rebuild();
}

// busy_ is shared with take(), so an answer and a step change do not run at the same time. The
// first rebuild() draws the buttons disabled, and the last one enables them again on success and
// failure alike. After a failure page_ is unchanged, so the earlier answer is shown as selected.
QCoro::Task<> GuestEventView::answer(bool going)
{
    if (busy_)
        co_return;
    const QPointer<GuestEventView> self(this);
    busy_ = true;
    rebuild();
    try {
        const ZazorClient api = client();
        const EventGuestsPage page = co_await api.answerEvent(itemId_, going);
        if (!self)
            co_return;
        page_ = page;
        // The request may outlast the AppData object, so the pointer is tested here. The raised
        // revision marks the calendar as changed, and it is skipped when the request fails.
        if (data_)
            data_->raise(AppData::Revision::calendar);
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }
    busy_ = false;
    rebuild();
}

// Does not use busy_ and draws nothing before the request, so the answer and step buttons keep
// their state meanwhile. The page is replaced and rebuilt only on success.
QCoro::Task<> GuestEventView::remind(bool telegram)
{
    const QPointer<GuestEventView> self(this);
    try {
        const ZazorClient api = client();
        const EventGuestsPage page = co_await api.remindEvent(itemId_, telegram);
        if (!self)
            co_return;
        page_ = page;
        rebuild();
    } catch (const std::exception&) {
        // The row shows the choice the page still holds.
    }
}

// Static, with the pointer passed by value, so that the coroutine keeps its own copy and needs no
// live view to start. If the view has gone by then, it finishes without sending anything.
QCoro::Task<> GuestEventView::remindGuarded(QPointer<GuestEventView> self, bool telegram)
{
    if (self)
        co_await self->remind(telegram);
}

// Takes the step by value because load() replaces page_ while this coroutine is still running.
QCoro::Task<> GuestEventView::take(ItemStep step)
{
    if (busy_)
        co_return;
    const QPointer<GuestEventView> self(this);
    // An empty takenBy differs from any id, so one expression covers both directions. For viewer
    // "u1", a step nobody has taken gives true and is taken; a step with takenBy "u1" gives false
    // and is dropped. It is worked out before the wait, from the step as it was when clicked.
    const bool taken = step.takenBy != viewer();
    busy_ = true;
    rebuild();
    try {
        const ZazorClient api = client();
        co_await api.takeStep(itemId_, step.id, taken);
        if (!self)
            co_return;
        // The page is fetched again to show the new taker. load() handles its own request errors
        // and rebuilds while busy_ is still true, so the rebuild() at the end of this method is
        // what enables the buttons again.
        co_await load();
        if (!self)
            co_return;
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }
    busy_ = false;
    rebuild();
}

// Day and time are both read in the system time zone, so an event at 18:30 stays at 18:30 on the
// clock even if the UTC offset differs between the two days. For example, 3 March 18:30 with an
// occurrence on 17 March becomes 17 March 18:30, returned in UTC. Seconds are dropped. An invalid
// result, as from an invalid occurrence, gives back the original date.
QDateTime GuestEventView::onOccurrence(const QDateTime& date, const std::optional<QDateTime>& occurrence)
{
    if (!occurrence)
        return date;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDate day = occurrence->toTimeZone(zone).date();
    const QTime time = date.toTimeZone(zone).time();
    const QDateTime moved(day, QTime(time.hour(), time.minute()), zone);
    return moved.isValid() ? moved.toUTC() : date;
}

// Without a due date there is no line, even if a start is set. The due date serves as the end:
// with a start of 18:30 and a due time of 20:00, the line is the start's date and 18:30, a dash,
// then 20:00 with no date of its own.
std::optional<QString> GuestEventView::dateLine(const Item& item, const std::optional<QDateTime>& occurrence)
{
    if (!item.dueAt)
        return std::nullopt;
    // The occurrence matters only for a repeating item; a single event keeps its own dates
    // whatever occurrence the view was opened with.
    const std::optional<QDateTime> on = item.recurrence ? occurrence : std::nullopt;
    const QDateTime end = onOccurrence(*item.dueAt, on);
    // The page's dates follow the desktop's locale and time zone.
    using SystemDateText::Style;
    if (!item.startAt) {
        if (ItemTime::hasClock(end, Calendar::current()))
            return SystemDateText::dateTime(end, Style::abbreviated);
        return SystemDateText::date(end, Style::abbreviated);
    }
    const QDateTime start = onOccurrence(*item.startAt, on);
    return SystemDateText::dateTime(start, Style::abbreviated) + QStringLiteral(" \u2013 ") + SystemDateText::time(end);
}

// The viewer is matched first, then the host, whose name is held apart from the guest list, then
// the guests. A taker who is in neither place, or who has no name, is shown as a dash.
QString GuestEventView::takerLine(const EventGuestsPage& page, const QString& takenBy, const QString& viewer)
{
    if (takenBy == viewer)
        return L10n::Guests::takenByYou();
    std::optional<QString> name;
    if (takenBy == page.host().userId) {
        name = page.host().name;
    } else {
        for (const Components::Schemas::EventGuest& guest : page.guests()) {
            if (guest.userId == takenBy) {
                name = guest.name;
                break;
            }
        }
    }
    return L10n::Guests::takenBy(name.value_or(QStringLiteral(u"\u2014")));
}

// Needs page_ to be set, which rebuild() ensures by calling guestLayout() only then. The date,
// repetition, host and notes rows are left out when their value is missing, so tests or callers
// looking them up by object name may find none.
QWidget* GuestEventView::headerSection()
{
    const Item& item = page_->item();
    QWidget* box = section(QStringLiteral("guestEvent.header"));
    rows(box)->setSpacing(int(Theme::Space::s));
    QLabel* badge = line(QStringLiteral("guestEvent.badge"), L10n::Guests::guestBadge(), TypeScale::Style::caption, Theme::primary());
    badge->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    rows(box)->addWidget(badge);
    QLabel* title = line(QStringLiteral("guestEvent.title"), item.title, TypeScale::Style::title2, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::title2, QFont::DemiBold));
    rows(box)->addWidget(title);
    if (const std::optional<QString> when = dateLine(item, occurrence_))
        rows(box)->addWidget(line(QStringLiteral("guestEvent.date"), *when, TypeScale::Style::body, Theme::textMuted()));
    if (item.recurrence)
        rows(box)->addWidget(AiSettingsWidgets::symbolLine(QStringLiteral("guestEvent.repeat"), QStringLiteral("repeat"),
                                                           RepeatPreset::describe(*item.recurrence),
                                                           TypeScale::Style::subheadline, Theme::textMuted()));
    if (page_->host().name)
        rows(box)->addWidget(line(QStringLiteral("guestEvent.host"), L10n::Guests::InvitePage::by(*page_->host().name),
                                  TypeScale::Style::footnote, Theme::textMuted()));
    if (item.notes && !item.notes->isEmpty())
        rows(box)->addWidget(line(QStringLiteral("guestEvent.notes"), *item.notes, TypeScale::Style::callout, Theme::text()));
    return box;
}

QWidget* GuestEventView::chatSection(const Components::Schemas::EventGuest& own)
{
    const Item& item = page_->item();
    QWidget* box = section(QStringLiteral("guestEvent.chats"));
    // A repeating item passes no time, since its stored start belongs to the series and not to one
    // day. Otherwise the start goes before the due date: start 18:30 and due 20:00 give 18:30, and
    // due 20:00 alone gives 20:00.
    const std::optional<QDateTime> at = item.recurrence ? std::nullopt : (item.startAt ? item.startAt : item.dueAt);
    rows(box)->addWidget(new ItemParticipationChatMenu(client(), data_->router(), itemId_, at, std::nullopt, false, {}), 0,
                         Qt::AlignLeft);
    rows(box)->addWidget(new EventGuestChatButton(client(), data_->router(), itemId_, own.userId, L10n::Guests::writeHost()),
                         0, Qt::AlignLeft);
    return box;
}

// `own` is empty when the viewer is not in the guest list; then neither button is selected, yet
// both can still be pressed.
QWidget* GuestEventView::answerSection(const std::optional<Components::Schemas::EventGuest>& own)
{
    using Components::Schemas::GuestStatus;
    QWidget* box = section(QStringLiteral("guestEvent.answer"), L10n::Guests::yourAnswer());
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::m));
    QPushButton* going = guest_event_view::answerButton(QStringLiteral("guestEvent.going"), L10n::Guests::going(),
                                                        own && own->status == GuestStatus::going, !busy_);
    QPushButton* declined = guest_event_view::answerButton(QStringLiteral("guestEvent.declined"), L10n::Guests::declined(),
                                                           own && own->status == GuestStatus::declined, !busy_);
    connect(going, &QPushButton::clicked, this, [this] { tasks().start(QStringLiteral("answer"), [this](TaskGuard) { return answer(true); }); });
    connect(declined, &QPushButton::clicked, this, [this] { tasks().start(QStringLiteral("answer"), [this](TaskGuard) { return answer(false); }); });
    buttons->addWidget(going);
    buttons->addWidget(declined);
    rows(box)->addLayout(buttons);
    // A guest who has not answered yet also gets the reminder row; only a declined answer removes
    // it.
    if (page_->viewerIsGuest() && own && own->status != GuestStatus::declined) {
        const QPointer<GuestEventView> self(this);
        const ZazorClient fixed = client();
        // The row asks for a client each time through this function. While the view lives it gets
        // the current one; if the row is still working after the view has gone, it gets the copy
        // taken here. The callbacks hold the guarded pointer instead of `this` for the same
        // reason.
        auto* reminder = new TelegramRemindRow(BookingClient([self, fixed] { return self ? self->client() : fixed; }),
                                               page_->remindTelegram().value_or(false), false,
                                               [self](bool on) { return remindGuarded(self, on); });
        reminder->setObjectName(QStringLiteral("guestEvent.remind"));
        rows(box)->addWidget(reminder);
    }
    return box;
}

// Each row's object names are built from the step's id, so they stay the same across rebuilds and
// reordering.
QWidget* GuestEventView::stepsSection()
{
    QWidget* box = section(QStringLiteral("guestEvent.steps"), L10n::Guests::steps());
    const QList<ItemStep> steps = page_->item().allSteps();
    if (steps.isEmpty())
        rows(box)->addWidget(line(QStringLiteral("guestEvent.noSteps"), L10n::Guests::noSteps(), TypeScale::Style::body,
                                  Theme::textMuted()));
    const QString me = viewer();
    for (const ItemStep& step : steps) {
        auto* words = new QWidget;
        auto* column = new QVBoxLayout(words);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        const QString name = QStringLiteral("guestEvent.step.") + step.id;
        QLabel* title = line(name + QStringLiteral(".title"), step.title, TypeScale::Style::body, Theme::text());
        QFont font = title->font();
        font.setStrikeOut(step.done);
        title->setFont(font);
        column->addWidget(title);
        if (step.takenBy)
            column->addWidget(line(name + QStringLiteral(".taker"), takerLine(*page_, *step.takenBy, me),
                                   TypeScale::Style::caption, Theme::textMuted()));
        QPushButton* button = nullptr;
        // An open step that nobody has taken offers to take it, and one the viewer has taken
        // offers to drop it. A finished step, or one taken by someone else, gets no button and the
        // row receives a null pointer.
        if (!step.done && (!step.takenBy || *step.takenBy == me)) {
            button = new QPushButton(step.takenBy ? L10n::Guests::untake() : L10n::Guests::take());
            button->setObjectName(name + QStringLiteral(".take"));
            button->setEnabled(!busy_);
            // The step is captured by value: the list it comes from is local to this method and is
            // gone when the click arrives.
            connect(button, &QPushButton::clicked, this, [this, step] {
                tasks().start(QStringLiteral("step"), [this, step](TaskGuard) { return take(step); });
            });
        }
        rows(box)->addWidget(GuestsWidgets::row(name, words, button));
    }
    return box;
}

// The viewer's row is found by id and not by name, and reads "you" in the interface language.
// Other guests without a name are shown as a dash.
QWidget* GuestEventView::guestsSection()
{
    QWidget* box = section(QStringLiteral("guestEvent.guests"), L10n::Guests::title());
    const QString me = viewer();
    for (const Components::Schemas::EventGuest& guest : page_->guests()) {
        const QString name = guest.userId == me ? CalendarGridRules::capitalizedFirst(L10n::Guests::you())
                                                : guest.name.value_or(QStringLiteral(u"\u2014"));
        const QString row = QStringLiteral("guestEvent.guest.") + guest.userId;
        rows(box)->addWidget(GuestsWidgets::row(
            row, line(row + QStringLiteral(".name"), name, TypeScale::Style::body, Theme::text()),
            line(row + QStringLiteral(".status"), guest_event_view::answerWords(guest.status), TypeScale::Style::footnote,
                 Theme::textMuted())));
    }
    return box;
}

QWidget* GuestEventView::guestLayout()
{
    auto* form = new AdaptiveForm;
    form->setObjectName(QStringLiteral("guestEvent.form"));
    const QString me = viewer();
    std::optional<Components::Schemas::EventGuest> own;
    for (const Components::Schemas::EventGuest& guest : page_->guests()) {
        if (guest.userId == me) {
            own = guest;
            break;
        }
    }
    if (PixelIslandHero* hero = heroFor(page_->item().spaceId))
        form->addRow(hero);
    form->addRow(headerSection());
    // The chats need the viewer's own guest entry, because its user id is passed to the chat
    // button. The host is left out even when listed as a guest, since that button writes to the
    // host.
    if (page_->viewerIsGuest() && own && page_->host().userId != me)
        form->addRow(chatSection(*own));
    form->addRow(answerSection(own));
    form->addRow(stepsSection());
    form->addRow(guestsSection());

    // The page's title stands above the form, as a title bar's would: the
    // route's bar holds only its buttons.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel* heading = line(QStringLiteral("guestEvent.heading"), L10n::Guests::InvitePage::title(),
                           TypeScale::Style::title, Theme::text());
    heading->setFont(TypeScale::font(TypeScale::Style::title, QFont::Bold));
    // In line with the form's rows below it.
    const int edge = int(Theme::Space::xl);
    heading->setContentsMargins(edge, int(Theme::Space::s), edge, 0);
    column->addWidget(new ReadableWidthFrame(heading, AdaptiveForm::maxWidth));
    column->addWidget(form, 1);
    return page;
}

PixelIslandHero* GuestEventView::hero() const
{
    return hero_;
}

// The id ties the hero to its space: space "s1" gives "guest-s1", and while that matches, the same
// widget is returned so the scene goes on through rebuilds. Another space schedules the old hero
// for deletion and creates a new one. With the pixel world off, an existing hero is left where it
// is, and rebuild() disposes of it.
PixelIslandHero* GuestEventView::heroFor(const QString& spaceId)
{
    if (!PixelWorldSetting::enabled())
        return nullptr;
    const QString id = QStringLiteral("guest-") + spaceId;
    if (hero_ && heroId_ == id)
        return hero_;
    if (hero_)
        hero_->deleteLater();
    heroId_ = id;
    hero_ = PixelIslandHero::sample(id, QStringLiteral("dacha"), heroHeight, data_);
    return hero_;
}

// The order of the cases sets their priority: the item's card, the guest layout, the offline text,
// then the spinner. The new widget is built completely before the old one is removed, so that
// guestLayout() can take the hero over from the old layout.
void GuestEventView::rebuild()
{
    QWidget* next = nullptr;
    std::optional<Item> stored;
    // The local store is asked only when the loaded page says the viewer is not a guest. If the
    // item is not found there, the guest layout is used instead.
    if (page_ && !page_->viewerIsGuest() && data_) {
        try {
            stored = data_->store().item(itemId_);
        } catch (const std::exception&) {
            // A failed read counts as the item not being here.
        }
    }
    if (stored) {
        // The item's card stays once shown: it keeps its own state.
        if (shown_ && shown_->objectName() == QStringLiteral("guestEvent.card"))
            return;
        next = ItemCardRoute::open(*stored, *data_, session_);
        // This name is also what the check above looks for. If the two differed, every rebuild
        // would replace the card and lose its state.
        next->setObjectName(QStringLiteral("guestEvent.card"));
    } else if (page_) {
        next = guestLayout();
    } else if (failed_) {
        QLabel* offline = line(QStringLiteral("guestEvent.offline"), L10n::Calendar::needsNetwork(), TypeScale::Style::body,
                               Theme::textMuted());
        offline->setAlignment(Qt::AlignCenter);
        // Wrapped lines keep clear of the window's edges.
        const int edge = int(Theme::Space::l);
        offline->setContentsMargins(edge, edge, edge, edge);
        next = offline;
    } else {
        next = ProgressSpinner::centred();
        next->setObjectName(QStringLiteral("guestEvent.loading"));
    }
    // The hero goes on into the next layout rather than with the old one.
    if (hero_ && shown_ && shown_->isAncestorOf(hero_))
        hero_->setParent(nullptr);
    // A reused hero already belongs to the new form and is kept. One still in the old layout,
    // because the card comes next or the pixel world is now off, was just detached, so it has no
    // parent and is deleted here.
    if (hero_ && !hero_->parent())
        hero_->deleteLater();
    // Deletion waits for the event loop because a rebuild can begin from a click on a button
    // inside this very widget. Hiding it first keeps it from showing until then. On the first call
    // there is no old widget.
    if (shown_) {
        stack_->removeWidget(shown_);
        shown_->hide();
        shown_->deleteLater();
    }
    shown_ = next;
    stack_->addWidget(shown_);
    stack_->setCurrentWidget(shown_);
}
