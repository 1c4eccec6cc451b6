// CalendarView: the busy layers with their bars and refresh, the date polls,
// and the sheets that find a time, share busy times and create and show
// polls, chained one after another.

#include "DozudOru/guests/GuestsRoute.h"
#include "DozudOru/calendar/CalendarView.h"
#include "DozudOru/root/layout/RowOrColumnLayout.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/CalendarScreenRules.h"
#include "DozudOru/calendar/busy/BusySharingSheet.h"
#include "DozudOru/calendar/busy/CircleBusyBar.h"
#include "DozudOru/calendar/busy/CircleBusyModel.h"
#include "DozudOru/calendar/busy/FindTimeSheet.h"
#include "DozudOru/calendar/busy/PeopleBusyBar.h"
#include "DozudOru/calendar/busy/PeopleBusyModel.h"
#include "DozudOru/calendar/device/DeviceCalendarsStore.h"
#include "DozudOru/calendar/grids/CalendarWeekGrid.h"
#include "DozudOru/calendar/polls/CreatePollSheet.h"
#include "DozudOru/calendar/polls/DatePollView.h"
#include "DozudOru/calendar/polls/DatePollsStrip.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/RouteDestination.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/ui/NavigationStack.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SheetScrim.h"
#include "ZazorKit/calendar/DailyDay.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QSettings>
#include <QtWidgets/QDialog>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <memory>

namespace calendar_view_companions {

// Read by busyShown and written by setBusyShown; both must use this one key, or the switch in the
// bars would no longer change what the grid draws.
const QString busyLayerKey = QStringLiteral("calendar.busyLayer");

// The button is returned without a text: retranslateCompanions finds it again by `objectName` and
// sets the words, so a name changed here must be changed there too, or the button stays blank.
QPushButton* busyAction(const QString& objectName, const QString& symbol, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setIcon(SymbolTable::icon(symbol, Theme::text()));
    button->setFont(TypeScale::font(TypeScale::Style::subheadline));
    return button;
}

// The client and the locale are taken by value because the coroutine goes on after its caller's
// expression has ended; references could dangle after the first suspension. A failure derived from
// std::exception becomes an empty result, so loadGuide can await this without a handler of its
// own.
QCoro::Task<std::optional<GuideState>> fetchGuide(ZazorClient client, QString locale)
{
    try {
        co_return co_await client.guide(locale);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Dailies>> fetchDailies(ZazorClient client, DailyDay::Current today)
{
    try {
        co_return co_await client.dailies(today.day, today.offsetMinutes, std::nullopt);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

}  // namespace calendar_view_companions

using namespace calendar_view_companions;

namespace calendar_view_companions {

// Beside the grid: modal for nothing, without the scrim, at the window's
// trailing edge, so that the window stays in use beside the sheet. Else
// window-modal over the dimmed window, centred on it, as every sheet is.
// A sheet already placed so stays as it is.
void placeQuickAdd(QWidget* top, QDialog* sheet, bool besideGrid, QPointer<QWidget>& scrim)
{
    // Both sides say "non-modal beside the grid", so equality means the sheet already stands as
    // wanted. A window-modal sheet asked to be centred compares false with false and returns. This
    // keeps repeated calls, one after each change of the form, from hiding the sheet or moving it
    // back from where the user dragged it.
    if (!sheet || !top || (sheet->windowModality() == Qt::NonModal) == besideGrid)
        return;
    // Remembered before hiding, since the hide and show below can move the focus; the QPointer
    // covers a field that is destroyed in between.
    const QPointer<QWidget> focused = sheet->focusWidget();
    // Qt applies a new window modality only when the window is shown again, so the sheet has to be
    // hidden before setWindowModality.
    sheet->hide();
    // Deleted at once rather than later, so no old scrim is left under the one made below. If
    // `scrim` pointed to one of these, the QPointer becomes null by itself.
    for (SheetScrim* shown : top->findChildren<SheetScrim*>(Qt::FindDirectChildrenOnly))
        delete shown;
    const QRect frame = top->geometry();
    if (besideGrid) {
        sheet->setWindowModality(Qt::NonModal);
        // The size has to be settled first, as the position is counted back from the window's
        // right edge. With a window from x 100 and 1000 wide, right() is 1099; a sheet 400 wide
        // and a gap of 20 would put it at x 679.
        sheet->adjustSize();
        const int gap = int(Theme::Space::l);
        sheet->move(frame.right() - sheet->width() - gap, frame.top() + gap);
    } else {
        // Handed out through the reference so that the dismiss handler in installCompanionSheets
        // can delete it when the sheet closes.
        scrim = new SheetScrim(top, sheet);
        sheet->setWindowModality(Qt::WindowModal);
        sheet->move(frame.center() - sheet->rect().center());
    }
    sheet->show();
    if (focused)
        focused->setFocus();
}

}  // namespace calendar_view_companions

void CalendarView::setSession(Session* session)
{
    session_ = session;
    // The circle bar needs a session to be built, so it is made with the first non-null one and
    // only once; later calls just replace the pointer. Until then `circleBar_` is null, which is
    // why refreshCompanions tests it.
    if (!session_ || circleBar_)
        return;
    // The circle bar changes busy sharing through the session.
    circleBar_ = new CircleBusyBar(*session_, UserDefaults::standard(), [this]() -> QCoro::Task<> {
        // The view may be destroyed while the circles are being read, so it is checked before
        // loadBusy touches it. The load is forced because an answer fetched before the sharing
        // change would otherwise still count as fresh.
        QPointer<CalendarView> self(this);
        if (model_)
            co_await model_->reloadSpaces();
        if (self)
            co_await loadBusy(true);
    });
    connect(circleBar_, &CircleBusyBar::shownChanged, this, &CalendarView::setBusyShown);
    connect(circleBar_, &CircleBusyBar::findTime, this, [this] { setFindingTime(true); });
    // buildCompanions must have run by now: the holder is found by its object name, and its layout
    // must stay a QVBoxLayout for the cast. The bar goes last, below the polls and the people bar.
    auto* holder = findChild<QWidget*>(QStringLiteral("calendar.companions"));
    static_cast<QVBoxLayout*>(holder->layout())->addWidget(circleBar_);
    refreshState();
}

void CalendarView::setDeviceStore(DeviceCalendarsStore* store)
{
    deviceStore_ = store;
}

DeviceCalendarsStore& CalendarView::deviceStore()
{
    // The shared store is picked at first use and not at construction, so a store given to
    // setDeviceStore before that takes its place.
    if (!deviceStore_)
        deviceStore_ = &DeviceCalendarsStore::shared();
    return *deviceStore_;
}

// Builds the column above the calendar with the polls strip and the people bar. The circle bar is
// not made here, because it needs a session; setSession adds it to this same layout. Which of them
// are visible is decided in refreshCompanions.
QWidget* CalendarView::buildCompanions(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("calendar.companions"));
    auto* layout = new QVBoxLayout(holder);
    // Each bar keeps its own margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pollsStrip_ = new DatePollsStrip([this](const QString& pollId) { setOpenPoll(pollId); }, holder);
    layout->addWidget(pollsStrip_);
    peopleBar_ = new PeopleBusyBar(holder);
    connect(peopleBar_, &PeopleBusyBar::shownChanged, this, &CalendarView::setBusyShown);
    connect(peopleBar_, &PeopleBusyBar::hiddenChanged, this, &CalendarView::setHiddenPeople);
    layout->addWidget(peopleBar_);
    return holder;
}

// The two buttons only raise the flags of their sheets; setFindingTime and setSharingTime decide
// whether anything opens. refreshCompanions hides the row without a user and a session, and
// disables it while quick add is open.
QWidget* CalendarView::buildBusyActions(QWidget* parent)
{
    busyActions_ = new QWidget(parent);
    busyActions_->setObjectName(QStringLiteral("calendar.busyActions"));
    // Side by side while both fit the width, else one over the other.
    auto* layout = new RowOrColumnLayout(int(Theme::Space::s), busyActions_);
    layout->setColumnSpacing(int(Theme::Space::xs));
    layout->setColumnLeading(true);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    QPushButton* find = busyAction(QStringLiteral("calendar.findTime"), QStringLiteral("calendar.badge.clock"), busyActions_);
    connect(find, &QPushButton::clicked, this, [this] { setFindingTime(true); });
    QPushButton* sharing = busyAction(QStringLiteral("calendar.busySharing"), QStringLiteral("person.2"), busyActions_);
    connect(sharing, &QPushButton::clicked, this, [this] { setSharingTime(true); });
    layout->addWidget(find);
    layout->addWidget(sharing);
    return busyActions_;
}

void CalendarView::retranslateCompanions()
{
    if (auto* find = busyActions_->findChild<QPushButton*>(QStringLiteral("calendar.findTime")))
        find->setText(L10n::Calendar::Busy::findButton());
    if (auto* sharing = busyActions_->findChild<QPushButton*>(QStringLiteral("calendar.busySharing")))
        sharing->setText(L10n::Calendar::Busy::sharingAction());
}

// ---- Busy times ----------------------------------------------------------------

bool CalendarView::busyShown() const
{
    // Read from the settings on each call instead of being kept in a member, so a change made by
    // another calendar screen counts at the next read. A key that was never written means shown.
    return UserDefaults::standard().value(busyLayerKey, true).toBool();
}

void CalendarView::setBusyShown(bool shown)
{
    // An unchanged value ends here, so a bar that reports back the value it was just given cannot
    // set off another refresh. The setting governs drawing only: loadBusy does not look at it, so
    // busy times already loaded can appear as soon as the layer is switched on.
    if (busyShown() == shown)
        return;
    UserDefaults::standard().setValue(busyLayerKey, shown);
    refreshState();
}

void CalendarView::setHiddenPeople(const QSet<QString>& hidden)
{
    if (hiddenPeople_ == hidden)
        return;
    // Kept in memory only, unlike the switch of the whole layer. It thins out what busyLayer
    // draws, while the people bar still lists everyone, so a hidden person can be shown again.
    hiddenPeople_ = hidden;
    refreshState();
}

std::optional<FamilyCircle> CalendarView::busyCircle() const
{
    if (!model_)
        return std::nullopt;
    return CalendarScreenRules::busyCircle(model_->filter(), model_->circles());
}

// Serves two models of which the filter needs at most one: the people model for the filter of
// everything, the circle model for a circle. The one not needed is reset, so that its old busy
// times are not shown under another filter. The month mode loads neither.
QCoro::Task<> CalendarView::loadBusy(bool force)
{
    QPointer<CalendarView> self(this);
    if (!model_)
        co_return;
    // People: everyone the user shares with, for the filter of everything.
    {
        // These values live in an inner scope on purpose: the user can change the page, the mode
        // or the filter during the await, so nothing computed here may be used after it.
        // `days.first()` is read only when `end` has a value, which means busyPeriodEnd has to
        // give none for an empty list.
        const QList<QDateTime> days = visibleDays();
        const std::optional<QDateTime> end = CalendarScreenRules::busyPeriodEnd(days, model_->calendar());
        if (!data_.isLocal() && model_->filter().kind() == CalendarFilter::Kind::all && user_
            && mode() != QStringLiteral("month") && end)
            co_await peopleBusy_->load(days.first(), *end, force);
        else
            peopleBusy_->reset();
    }
    // Both the view and its model can be gone after the await, and each is used below.
    if (!self || !model_)
        co_return;
    // The circle a circle filter names, read afresh.
    const QList<QDateTime> days = visibleDays();
    const std::optional<QDateTime> end = CalendarScreenRules::busyPeriodEnd(days, model_->calendar());
    const std::optional<FamilyCircle> circle = busyCircle();
    if (circle && mode() != QStringLiteral("month") && end)
        co_await busy_->load(circle->id, days.first(), *end, force);
    else
        busy_->reset();
}

std::optional<CalendarBusyLayer> CalendarView::busyLayer() const
{
    if (!busyShown() || !model_)
        return std::nullopt;
    // For the filter of everything the layer holds people only; free windows are worked out just
    // for a single circle. While the people are not loaded this falls through to the circle case
    // below.
    if (model_->filter().kind() == CalendarFilter::Kind::all && peopleBusy_->busy())
        return CalendarBusyLayer{peopleBusy_->people(model_->circles(), hiddenPeople_), {}};
    const std::optional<FamilyCircle> circle = busyCircle();
    if (!circle || !busy_->busy())
        return std::nullopt;
    CalendarBusyLayer layer;
    layer.people = busy_->people(*circle);
    const QList<QDateTime> days = visibleDays();
    const std::optional<QDateTime> end = CalendarScreenRules::busyPeriodEnd(days, model_->calendar());
    if (!end)
        return std::nullopt;
    // Free windows are sought from now on, never from a moment already past, even when the first
    // day on screen began earlier.
    const QDateTime start = std::max(model_->now(), days.first());
    // Rounds the span up to whole days. From Wednesday 15:00 to Saturday 00:00 is 205200 seconds;
    // (205200 + 86399) / 86400 gives 3. Exactly 86400 seconds give 1. On a page that lies wholly
    // in the past, start is after the end and the span is negative, so the maximum keeps the count
    // at 1.
    const qint64 dayCount = std::max<qint64>(1, (start.secsTo(*end) + 86399) / 86400);
    if (!layer.people.isEmpty()) {
        QStringList ids;
        for (const BusyPerson& person : std::as_const(layer.people))
            ids.append(person.userId);
        layer.windows = busy_->windows(ids, start, dayCount, 60, CircleBusyMath::Part::any);
    }
    return layer;
}

// Keys the refresh loop by what decides which busy times are needed: the filter, the mode, the
// first day on screen and the number of circles. Paging from one week to the next changes the
// first day, and joining a circle changes the count, so either one gives a new key. Anything else
// that should cause a new load must become part of this key.
void CalendarView::startBusyRefresh()
{
    if (!model_)
        return;
    const QList<QDateTime> days = visibleDays();
    setTaskId(QStringLiteral("busy"),
              CalendarScreenRules::refreshKey(model_->filter(), mode(),
                                              days.isEmpty() ? std::nullopt : std::optional<QDateTime>(days.first()),
                                              model_->circles().size()));
}

QCoro::Task<> CalendarView::refreshBusy(TaskGuard guard)
{
    Clock& clock = data_.clock();
    // Each pass after a full minute fetches again: the models keep an
    // answer fresh for 60 seconds. The loop ends when its key changed or
    // the screen left.
    while (guard) {
        // Not forced, so a load that comes while the answer is still fresh can be met by the
        // model. The sleep is counted from the end of the load: an answer that arrived at 12:00:02
        // is asked for again at 12:01:02.
        co_await loadBusy(false);
        // The key may have changed or the screen left during the load; leaving here avoids one
        // more minute of sleep for a loop that is over.
        if (!guard)
            co_return;
        co_await clock.sleep(std::chrono::seconds(60));
    }
}

// ---- Guide ---------------------------------------------------------------------

QCoro::Task<> CalendarView::loadGuide()
{
    QPointer<CalendarView> self(this);
    const DailyDay::Current today = DailyDay::current(data_.clock().now(), Calendar::current());
    const ZazorClient client = session_ ? session_->client() : data_.client();
    // Both asked at once; a failed one gives none.
    QCoro::Task<std::optional<GuideState>> guide = fetchGuide(client, L10n::locale());
    // QCoro tasks start running when they are called, so this request is under way before the
    // first is awaited. With answers after 300 and 500 milliseconds the wait is about 500, not
    // 800. Awaiting right at the first call would put them one after the other.
    QCoro::Task<std::optional<Dailies>> dailies = fetchDailies(client, today);
    std::optional<GuideState> guideState = co_await std::move(guide);
    if (self) {
        // A failed fetch overwrites an earlier state with none, unlike reloadPolls, which keeps
        // the old list.
        guideState_ = std::move(guideState);
        // The mascot of the week grid follows whether the guide is on.
        refreshContent();
    }
    // Awaited even when the view is gone, and therefore checked again afterwards: the view can
    // also disappear between the two answers.
    std::optional<Dailies> quests = co_await std::move(dailies);
    if (self)
        dailies_ = std::move(quests);
}

// ---- Polls ---------------------------------------------------------------------

QCoro::Task<> CalendarView::reloadPolls()
{
    QPointer<CalendarView> self(this);
    // Without a user nothing is asked for and the list stays as it is.
    if (!user_)
        co_return;
    const ZazorClient client = session_ ? session_->client() : data_.client();
    QList<Components::Schemas::DatePoll> polls;
    try {
        polls = co_await client.polls();
    } catch (const std::exception&) {
        // The polls on screen stay.
        co_return;
    }
    if (!self)
        co_return;
    polls_ = polls;
    refreshCompanions();
}

void CalendarView::pickWindow(const QDateTime& start, const QDateTime& end, const QString& circleId,
                              const QStringList& userIds)
{
    // Only set aside here, because the find-time sheet is still open; findTimeClosed moves it to
    // `pickedWindow_` and presents the next sheet. The new id gives each pick its own sheet key,
    // even when the same time is picked twice.
    pendingWindow_ = PickedWindow{QUuid::createUuid(), start, end, circleId, userIds};
}

void CalendarView::proposePoll(const FamilyCircle& circle, const QList<CircleBusyMath::Span>& windows)
{
    pendingPoll_ = NewPoll{QUuid::createUuid(), circle, windows};
}

void CalendarView::pollCreated(const Components::Schemas::DatePoll& poll)
{
    // The new poll is put in front without asking the service. The next reloadPolls replaces the
    // whole list, so this copy does not end up beside the service's own.
    polls_.prepend(poll);
    refreshCompanions();
    // Its sheet opens the poll as it closes; one closed while the poll was
    // sent (Cancel) has no close to come, so the poll opens now.
    if (newPoll_)
        pendingOpenPoll_ = poll.id;
    else
        setOpenPoll(poll.id);
}

// ---- Sheets --------------------------------------------------------------------

void CalendarView::installCompanionSheets()
{
    // The intro card's invitation opens the circle's invitation sheet.
    auto* inviteSheet = new SheetHost(this);
    inviteSheet->setObjectName(QStringLiteral("calendar.inviteSheet"));
    connect(this, &CalendarView::inviteRequested, this, [this, inviteSheet](const FamilyCircle& circle) {
        inviteSheet->present(QStringLiteral("invite:") + circle.id, [this, circle] {
            return GuestsRoute::inviteSheet(session_ ? session_->client() : data_.client(), data_, circle, std::nullopt);
        });
    });
    // Whoever was invited may have joined meanwhile: the circles are read again.
    inviteSheet->setOnDismiss([this](const QString&) {
        // The task holds the model through a QPointer and not the view, so it has nothing to do
        // once the model is gone.
        tasks().start(QStringLiteral("invite.closed"), [model = model_](TaskGuard) -> QCoro::Task<> {
            if (model)
                co_await model->reloadSpaces();
        });
    });
    sharingSheet_ = new SheetHost(this);
    sharingSheet_->setWriteBack([this] { setSharingTime(false); });
    sharingSheet_->setOnDismiss([this](const QString&) {
        tasks().start(QStringLiteral("sharing.closed"), [model = model_](TaskGuard) -> QCoro::Task<> {
            if (model)
                co_await model->reloadSpaces();
        });
    });
    findTimeSheet_ = new SheetHost(this);
    findTimeSheet_->setWriteBack([this] { setFindingTime(false); });
    findTimeSheet_->setOnDismiss([this](const QString&) { findTimeClosed(); });
    createPollSheet_ = new SheetHost(this);
    createPollSheet_->setWriteBack([this] {
        // Cleared before the sheet is told to close: pollCreated reads `newPoll_` to tell whether
        // the sheet is still there to open the poll on closing. An empty key is how a sheet is
        // closed throughout this class.
        newPoll_.reset();
        createPollSheet_->present(QString(), {});
    });
    createPollSheet_->setOnDismiss([this](const QString&) { createPollClosed(); });
    quickAddSheet_ = new SheetHost(this);
    // The dialog can be placed only once it exists, so the first placement waits for this signal;
    // later ones come from changes of the form.
    connect(quickAddSheet_, &SheetHost::presented, this, &CalendarView::placeQuickAdd);
    quickAddSheet_->setWriteBack([this] { setQuickAdd(nullptr); });
    quickAddSheet_->setOnDismiss([this](const QString&) {
        // This scrim was made by placeQuickAdd, so it is removed here together with the sheet.
        // Deleting is harmless when the form stood beside the grid and there is none. The call
        // below does nothing when the request was already cleared.
        delete quickAddScrim_.data();
        setQuickAdd(nullptr);
    });
    windowSheet_ = new SheetHost(this);
    windowSheet_->setWriteBack([this] { pickedWindow_.reset(); });
    windowSheet_->setOnDismiss([this](const QString&) { pickedWindow_.reset(); });
    pollSheet_ = new SheetHost(this);
    pollSheet_->setWriteBack([this] { setOpenPoll(std::nullopt); });
    pollSheet_->setOnDismiss([this](const QString&) {
        tasks().start(QStringLiteral("polls.closed"), [this](TaskGuard guard) -> QCoro::Task<> {
            if (guard)
                co_await reloadPolls();
        });
    });
}

void CalendarView::setSharingTime(bool sharing)
{
    if (sharingTime_ == sharing)
        return;
    // Without a session the flag stays false and the key empty, so nothing opens. The builder
    // below relies on this when it dereferences the session. setFindingTime follows the same
    // pattern.
    sharingTime_ = sharing && session_;
    sharingSheet_->present(sharingTime_ ? QStringLiteral("sharing") : QString(), [this]() -> QWidget* {
        QPointer<CalendarModel> model = model_;
        return new BusySharingSheet(*session_, model ? model->circles() : QList<FamilyCircle>(),
                                    [model]() -> QCoro::Task<> {
                                        if (model)
                                            co_await model->reloadSpaces();
                                    });
    });
    Q_EMIT stateChanged();
}

void CalendarView::setFindingTime(bool finding)
{
    if (findingTime_ == finding)
        return;
    findingTime_ = finding && session_;
    findTimeSheet_->present(findingTime_ ? QStringLiteral("findTime") : QString(),
                            [this] { return findTimeSheet(); });
    Q_EMIT stateChanged();
}

QWidget* CalendarView::findTimeSheet()
{
    if (!model_)
        return new QWidget;
    const std::optional<FamilyCircle> circle = busyCircle();
    // A circle filter hands its circle to the search; under any other filter the model starts
    // without one.
    auto* model = new FindTimeModel(*session_, data_.clock(), model_->circles(), model_->spaces(),
                                    circle ? std::optional<QString>(circle->id) : std::nullopt);
    QPointer<CalendarView> self(this);
    auto* sheet = new FindTimeSheet(
        model,
        [self](const FindTimeModel::Pick& pick) {
            if (self)
                self->pickWindow(pick.start, pick.end, pick.circleId, pick.userIds);
        },
        [self](const FamilyCircle& circle, const QList<CircleBusyMath::Span>& windows) {
            if (self)
                self->proposePoll(circle, windows);
        });
    // Ties the model's life to the sheet that uses it. The callbacks above reach the view through
    // a QPointer, as the sheet may report after the view is gone.
    model->setParent(sheet);
    // Without a circle the sheet holds two lines of text; the frame keeps it
    // a sheet's size rather than a tooltip's.
    return NativeLayout::sheetFrame(sheet, NativeLayout::sheetIdealWidth, NativeLayout::sheetMinHeight);
}

// Second step of the chain that starts with the find-time sheet: pickWindow or proposePoll stored
// a result, and the sheet's closing brings it here. The pending values are emptied as they are
// taken up, so a later search that ends without a result does not open the old one again; then
// both stay empty and no sheet follows.
void CalendarView::findTimeClosed()
{
    findingTime_ = false;
    pickedWindow_ = pendingWindow_;
    pendingWindow_.reset();
    newPoll_ = pendingPoll_;
    pendingPoll_.reset();
    if (pickedWindow_ && session_) {
        // The builder gets its own copy, because `pickedWindow_` is cleared when the window sheet
        // closes.
        const PickedWindow window = *pickedWindow_;
        windowSheet_->present(QStringLiteral("window:") + window.id.toString(),
                              [this, window] { return windowSheet(window); });
    }
    if (newPoll_ && session_) {
        const NewPoll poll = *newPoll_;
        createPollSheet_->present(QStringLiteral("poll:") + poll.id.toString(), [this, poll]() -> QWidget* {
            QPointer<CalendarView> self(this);
            auto* model = new CreatePollModel(*session_, data_.clock(), poll.circle, poll.windows,
                                              [self](const Components::Schemas::DatePoll& created) {
                                                  if (self)
                                                      self->pollCreated(created);
                                              });
            auto* sheet = new CreatePollSheet(model);
            model->setParent(sheet);
            return sheet;
        });
    }
    Q_EMIT stateChanged();
}

void CalendarView::createPollClosed()
{
    // Last step of the chain. If poll "p1" was created while the sheet was open, pollCreated left
    // "p1" pending and it opens now. If nothing was created the pending id is empty, and
    // setOpenPoll has nothing new to open.
    newPoll_.reset();
    const std::optional<QString> created = pendingOpenPoll_;
    pendingOpenPoll_.reset();
    setOpenPoll(created);
}

void CalendarView::setOpenPoll(const std::optional<QString>& pollId)
{
    // The comparison also ends the round trip in which closing the sheet writes back none after
    // the poll was already cleared.
    if (openPoll_ == pollId)
        return;
    openPoll_ = session_ ? pollId : std::nullopt;
    pollSheet_->present(openPoll_ ? QStringLiteral("poll:") + *openPoll_ : QString(),
                        [this, id = openPoll_.value_or(QString())] { return pollSheet(id); });
    Q_EMIT stateChanged();
}

QWidget* CalendarView::pollSheet(const QString& pollId)
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("calendar.pollSheet"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* model = new DatePollModel(*session_, &data_, pollId);
    // The poll's event opens inside the sheet, above the poll, with a way back to it.
    auto* pages = new QStackedWidget(sheet);
    pages->setObjectName(QStringLiteral("calendar.pollSheet.pages"));
    // A holder filled in later, because the two need each other: the poll view's callback pushes
    // onto the stack, while the stack is built with the poll view as its root. The callbacks
    // therefore test `*stack` before using it.
    auto stack = std::make_shared<std::unique_ptr<NavigationStack<Route>>>();
    QPointer<CalendarView> self(this);
    auto* view = new DatePollView(model, [self, stack](const QString& itemId) {
        if (self && *stack)
            (*stack)->push(self->itemRoute(itemId, std::nullopt));
    });
    model->setParent(view);
    *stack = std::make_unique<NavigationStack<Route>>(pages, view, [this, stack](const Route& route) -> QWidget* {
        auto* page = new RouteDestination(route, data_, session_.data());
        page->setBack([stack] {
            if (*stack)
                (*stack)->back();
        });
        return page;
    });
    // The stack lives as long as the sheet.
    connect(sheet, &QObject::destroyed, sheet, [stack] { stack->reset(); });
    auto* header = new SheetHeader(view->windowTitle(), sheet);
    header->addDoneButton(QStringLiteral("calendar.pollSheet.done"), [sheet] { SheetHost::dismissSheet(sheet); });
    layout->addWidget(header);
    layout->addWidget(pages, 1);
    return sheet;
}

// ---- Adding --------------------------------------------------------------------

CalendarQuickAddRequest* CalendarView::quickAdd() const
{
    return quickAdd_;
}

void CalendarView::addOnDay(const QDateTime& day)
{
    setQuickAdd(new CalendarQuickAddRequest(day, std::nullopt, this));
}

void CalendarView::addAt(const QDateTime& moment)
{
    // The moment is passed twice, as the day and as the proposed time; addOnDay leaves the time
    // empty.
    setQuickAdd(new CalendarQuickAddRequest(moment, moment, this));
}

// Takes over the request, also when it turns it down, so callers can pass a new one without
// keeping it. A request is refused while another is open, so a second press on the grid does not
// replace a form being filled in. Null closes quick add and can be passed repeatedly.
void CalendarView::setQuickAdd(CalendarQuickAddRequest* request)
{
    // Quick add stores through the window's session; without one nothing opens.
    if (request && (!session_ || !model_ || quickAdd_)) {
        request->deleteLater();
        return;
    }
    if (!request && !quickAdd_)
        return;
    // Deleted later, as this can run from within the request's own signals. By the time it goes,
    // the grid below has already been given the new draft or none.
    if (quickAdd_)
        quickAdd_->deleteLater();
    quickAdd_ = request;
    if (weekGrid_)
        weekGrid_->setDraft(quickAdd_);
    quickAddSheet_->present(quickAdd_ ? QStringLiteral("quickAdd:") + quickAdd_->id().toString() : QString(),
                            [this] { return quickAddSheet(); });
    refreshState();
    Q_EMIT stateChanged();
}

QWidget* CalendarView::quickAddSheet()
{
    // Relies on the request, the model and the session being there, which setQuickAdd ensures
    // before it presents a non-empty key.
    const QuickAddOpening opening = QuickAddOpening::forRequest(
        quickAdd_, model_->spaces(), CalendarScreenRules::preferredSpaceId(model_->filter(), model_->spaces()));
    auto* sheet = new CalendarQuickAddSheet(opening, data_, *session_);
    // Placed again after the change that grew, shrank or filled the form:
    // a window is not hidden and shown inside its own event handlers.
    connect(sheet->model(), &CalendarQuickAddModel::changed, sheet, [this] {
        if (quickAddPlacing_)
            return;
        quickAddPlacing_ = true;
        QMetaObject::invokeMethod(this, [this] {
            // Cleared before placing, so that a change reported during the placement queues
            // another one instead of being lost.
            quickAddPlacing_ = false;
            placeQuickAdd();
        }, Qt::QueuedConnection);
    });
    return sheet;
}

// The week grid stays in use beside the compact form, whose draft card
// moves and stretches on the grid while the form follows; the full form and
// the created item hold the window as any sheet does.
void CalendarView::placeQuickAdd()
{
    // This can run from the event queue after the sheet has closed, so a missing dialog or form
    // simply means there is nothing to place.
    QDialog* dialog = quickAddSheet_->dialog();
    const auto* sheet = dialog ? dialog->findChild<CalendarQuickAddSheet*>() : nullptr;
    if (sheet)
        calendar_view_companions::placeQuickAdd(window(), dialog, sheet->model()->isCompact(), quickAddScrim_);
}

void CalendarView::returnKeysToQuickAdd()
{
    QDialog* dialog = quickAddSheet_->dialog();
    auto* sheet = dialog ? dialog->findChild<CalendarQuickAddSheet*>() : nullptr;
    if (!sheet || !dialog->isVisible())
        return;
    // The window is activated first, because a field with focus in an inactive window gets no key
    // presses.
    dialog->activateWindow();
    sheet->takeKeys();
}

// Uses the same form as quick add but not setQuickAdd: no request exists, so the grid draws no
// draft and the toolbar stays enabled. The people found by the search are passed on as assignees.
QWidget* CalendarView::windowSheet(const PickedWindow& window)
{
    if (!model_)
        return new QWidget;
    QList<Assignee> people;
    for (const QString& userId : window.userIds)
        people.append({Assignee::Kind::user, userId});
    const QuickAddOpening opening = QuickAddOpening::forWindow(
        window.start, window.end, model_->spaces(), window.circleId, people,
        CalendarScreenRules::preferredSpaceId(model_->filter(), model_->spaces()));
    return new CalendarQuickAddSheet(opening, data_, *session_);
}

// ---- Showing -------------------------------------------------------------------

void CalendarView::refreshCompanions()
{
    const bool signedIn = user_.has_value() && session_;
    const bool month = mode() == QStringLiteral("month");
    busyActions_->setVisible(signedIn && !pixelWorld());
    busyActions_->setEnabled(!quickAdd_);
    pollsStrip_->set(polls_, user_ ? std::optional<QString>(user_->id) : std::nullopt);
    // Before the first appearance there is no model, so there is no filter to choose a bar by;
    // both are hidden and no refresh loop is started.
    if (!model_) {
        peopleBar_->setVisible(false);
        if (circleBar_)
            circleBar_->setVisible(false);
        return;
    }
    const bool everyone = model_->filter().kind() == CalendarFilter::Kind::all;
    // The bar shows while the people model reports unknown, and after an answer only if it names
    // at least one person. An answer with an empty list hides it.
    const bool peopleShown = !data_.isLocal() && everyone && !month
        && (peopleBusy_->unknown() || (peopleBusy_->busy() && !peopleBusy_->busy()->people.isEmpty()));
    peopleBar_->setVisible(peopleShown);
    if (peopleShown)
        peopleBar_->set(peopleBusy_->people(model_->circles(), {}), peopleBusy_->unknown(), busyShown(), hiddenPeople_);
    const std::optional<FamilyCircle> circle = busyCircle();
    if (circleBar_) {
        circleBar_->setVisible(circle && !month);
        if (circle && !month)
            circleBar_->set(*circle, busy_->busy() ? busy_->people(*circle) : QList<BusyPerson>(), busy_->unknown(),
                            busyShown());
    }
    if (weekGrid_) {
        // Set on every pass, also with no layer, so that the grid drops its busy times when the
        // layer is switched off or the filter changes.
        weekGrid_->setBusy(busyLayer());
    }
    startBusyRefresh();
}
