/*
 * Builds the calendar screen and keeps its widgets in step with one CalendarModel, which load()
 * makes when the screen first loads; until then a spinner page stands in for the column. Signals
 * from the models, stored settings, resizes and the view's own setters lead to refreshState(),
 * which derives titles, visibility, the current page, the sheets and the menu from the current
 * state. The constructor builds the widgets first and wires them afterwards, while the grids wait
 * for the model and are added by placeGrids(). Mode, layout and pixel world live in the user
 * defaults rather than in members, so they are read again at each refresh. Work that waits runs as
 * named tasks, which check their guard or a QPointer before they touch the view or model.
 */
#include "DozudOru/calendar/CalendarView.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/CalendarDateChooser.h"
#include "DozudOru/calendar/CalendarFilterMenu.h"
#include "DozudOru/calendar/CalendarHeader.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/calendar/CalendarIntroCard.h"
#include "DozudOru/discovery/DiscoveryCard.h"
#include "DozudOru/dump/DumpCard.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/CalendarPageTurn.h"
#include "DozudOru/calendar/CalendarScreenRules.h"
#include "DozudOru/calendar/CalendarSettingsView.h"
#include "DozudOru/calendar/CalendarWidgets.h"
#include "DozudOru/calendar/busy/CircleBusyModel.h"
#include "DozudOru/calendar/busy/PeopleBusyModel.h"
#include "DozudOru/calendar/device/DeviceCalendarsStore.h"
#include "DozudOru/calendar/grids/CalendarAdjustmentSheet.h"
#include "DozudOru/calendar/grids/CalendarDateStrip.h"
#include "DozudOru/calendar/grids/CalendarDayList.h"
#include "DozudOru/calendar/grids/CalendarMonthGrid.h"
#include "DozudOru/calendar/grids/CalendarSwipeWatcher.h"
#include "DozudOru/calendar/grids/WeekGridGeometry.h"
#include "DozudOru/calendar/grids/CalendarWeekGrid.h"
#include "DozudOru/calendar/grids/ExternalEventSheet.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddRequest.h"
#include "ZazorKit/calendar/DeviceCalendarMath.h"
#include "DozudOru/guest/GuideSheet.h"
#include "DozudOru/guest/GuideSheetModel.h"
#include "DozudOru/today/NextUnlockLine.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/motion/Fade.h"
#include "DozudOru/root/sync/SyncStatusHeader.h"
#include "ZazorKit/session/Session.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Hints.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Smart.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"
#include "DozudOru/root/layout/ScreenToolButton.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QEvent>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeySequence>
#include <QtGui/QResizeEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Holds one of modeWords. viewMode() reads it and setViewMode() writes it, so renaming the key
// would send users back to the default mode.
const QString viewKey = QStringLiteral("calendar.view");
const QString layoutKey = QStringLiteral("calendar.layout");
const QString pixelKey = QStringLiteral("world.pixel.enabled");
// The order is a contract: modes_ is filled in it, refreshState() compares entry i with button i,
// and retranslate() lists its names in the same order. The words are also stored in the user
// defaults and end the segments' object names, so changing one leaves an already stored choice
// unmatched.
const QStringList modeWords{QStringLiteral("month"), QStringLiteral("week"), QStringLiteral("three"),
                            QStringLiteral("day")};

// These values are used as indexes into body_, so they must follow the order in which the
// constructor adds its pages: the spinner is 0 and the column is 1.
enum BodyPage { loadingPage, calendarPage };
// Indexes into content_, in the order buildColumn() adds the pages: month 0, agenda 1, timeline 2.
// A page added in another place there needs the same move here.
enum ContentPage { monthPage, agendaPage, timelinePage };

// A page of the content whose children the grids fill.
QWidget* contentPage(const QString& objectName, QWidget* parent)
{
    // The page starts empty because the grids need a model. placeGrids() and refreshAgenda() find
    // it later by its object name and cast its layout to QVBoxLayout, so both the name and the
    // layout type matter.
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l));
    layout->setSpacing(int(Theme::Space::l));
    return page;
}

}  // namespace

CalendarView::CalendarView(AppData& data, std::optional<AuthUser> user, QWidget* parent, Push push)
    : Screen(parent),
      data_(data),
      user_(std::move(user)),
      push_(std::move(push)),
      busy_(new CircleBusyModel(data_.client(), data_.clock(), this)),
      peopleBusy_(new PeopleBusyModel(data_.client(), data_.clock(), this))
{
    setObjectName(QStringLiteral("calendar"));
    connect(busy_, &BusyTimesModel::changed, this, &CalendarView::refreshState);
    connect(peopleBusy_, &BusyTimesModel::changed, this, &CalendarView::refreshState);
    // Without a push function from the caller, a route is appended to the calendar tab's path in
    // the router. The lambda holds the router's address and not the view, so the router has to
    // live as long as push_ may be called.
    if (!push_) {
        push_ = [router = &data_.router()](const Route& route) {
            QList<Route> path = router->calendarPath();
            path.append(route);
            router->setPath(AppTab::calendar, path);
        };
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolbar());
    body_ = new QStackedWidget(this);
    auto* loading = new QWidget(body_);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* spinner = new ProgressSpinner(28, loading);
    spinner->setObjectName(QStringLiteral("calendar.loading"));
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    // The spinner page goes in first and the column second, as BodyPage counts them.
    body_->addWidget(loading);
    body_->addWidget(buildColumn());
    layout->addWidget(syncStatusToolbar(body_, data_), 1);

    TrackScreen::attach(this, QStringLiteral("/calendar"));
    // These connect to or hang on widgets built above, so they come after buildToolbar() and
    // buildColumn().
    installKeys();
    installReactions();
    installSheets();
    installCompanionSheets();
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard guard) -> QCoro::Task<> {
        if (guard)
            co_await load();
    });
    // Busy times are asked for on appearance when there is a model; without one this task ends at
    // once.
    addAppearanceTask(QStringLiteral("busy"), [this](TaskGuard guard) -> QCoro::Task<> {
        if (guard && model_)
            co_await refreshBusy(guard);
    });
    addAppearanceTask(QStringLiteral("polls"), [this](TaskGuard guard) -> QCoro::Task<> {
        if (guard)
            co_await reloadPolls();
    });
    // Loads hints while the view still uses the HintsModel it made itself. Once setHints() has
    // handed in another, ownsHints_ is false and the task does nothing. It also needs someone to
    // load for: a signed-in user or a local account.
    addAppearanceTask(QStringLiteral("hints"), [this](TaskGuard guard) -> QCoro::Task<> {
        if (!guard || !ownsHints_ || (!user_ && !data_.isLocal()))
            co_return;
        // A local account passes its own user id as the owner; otherwise no owner is passed.
        const std::optional<QString> owner = data_.isLocal() ? std::optional<QString>(data_.userId()) : std::nullopt;
        co_await hints_->load(data_.client(), owner);
    });
    // Writes into the toolbar, the bookings row, the banner and the mode segments, so all of them
    // must exist by now.
    retranslate();
    refreshState();
}

CalendarView::~CalendarView() = default;

CalendarModel* CalendarView::model() const
{
    // Null until the first load() has made the model, so callers must check.
    return model_;
}

void CalendarView::setHints(HintsModel* hints)
{
    // Null is ignored, and so is the model already in use, which would otherwise rebuild the card
    // for nothing.
    if (!hints || hints == hints_)
        return;
    // The card follows the given state from now on.
    auto* old = intro_;
    // The new card gets the old one's parent, so it lands in the intro's holder, whose visibility
    // refreshState() controls through parentWidget().
    intro_ = new CalendarIntroCard(hints, [this] { return data_.clock().now(); }, old->parentWidget());
    // The layout hands back the old card's item, which is ours to delete.
    delete old->parentWidget()->layout()->replaceWidget(old, intro_);
    // connectIntro() connects whatever intro_ points to, so it must run after intro_ has been set
    // to the new card.
    connectIntro();
    old->deleteLater();
    // The HintsModel made in buildColumn() is deleted here, later rather than at once, since the
    // old card that was built on it is also still waiting for its deletion. A model that came from
    // outside is left to its owner.
    if (ownsHints_)
        hints_->deleteLater();
    hints_ = hints;
    ownsHints_ = false;
    connect(hints_, &HintsModel::changed, this, &CalendarView::refreshState);
    refreshState();
}

void CalendarView::connectIntro()
{
    // Called once for each card made: by buildColumn() for the first and by setHints() for a
    // replacement. A new card signal handled here therefore works for both.
    connect(intro_, &CalendarIntroCard::connectRequested, this, [this] { setShowsSettings(true); });
    connect(intro_, &CalendarIntroCard::shareRequested, this, [this] { setSharingTime(true); });
    connect(intro_, &CalendarIntroCard::inviteRequested, this, &CalendarView::inviteRequested);
    // The discovery card stands in the intro's place only while it is away:
    // reopened from the menu, the intro takes its place at once.
    connect(intro_, &CalendarIntroCard::reopenedChanged, this,
            [this] { discovery_->setVisible(!intro_->isShown()); });
}

// ---- Building ------------------------------------------------------------------

QWidget* CalendarView::buildToolbar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("calendar.toolbar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(int(Theme::Space::l), int(Theme::Space::s), int(Theme::Space::s), 0);
    layout->setSpacing(int(Theme::Space::xs));
    todayButton_ = ScreenToolButton::make(QStringLiteral("calendar.toolbar.today"), QStringLiteral("calendar.badge.clock"), bar);
    connect(todayButton_, &QToolButton::clicked, this, &CalendarView::goToToday);
    auto* title = new QLabel(bar);
    // The label is not kept in a member; retranslate() finds it by this name and gives it its
    // text.
    title->setObjectName(QStringLiteral("calendar.title"));
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    layoutButton_ = ScreenToolButton::make(QStringLiteral("calendar.layout"), QStringLiteral("list.bullet"), bar);
    connect(layoutButton_, &QToolButton::clicked, this, &CalendarView::toggleLayout);
    moreButton_ = ScreenToolButton::make(QStringLiteral("calendar.more"), QStringLiteral("ellipsis.circle"), bar);
    // A press opens the menu at once instead of emitting a click to handle. The entries are
    // attached by refreshMenu().
    moreButton_->setPopupMode(QToolButton::InstantPopup);
    dumpButton_ = DumpCard::toolButton(data_.router(), QStringLiteral("calendar.dump"), bar);
    layout->addWidget(todayButton_);
    layout->addWidget(title, 1);
    layout->addWidget(dumpButton_);
    layout->addWidget(layoutButton_);
    layout->addWidget(moreButton_);
    return bar;
}

QWidget* CalendarView::buildColumn()
{
    // The rows are stacked from top to bottom in the order they are added, with content_ last.
    // placeGrids() later inserts the date strip directly above content_, once there is a model to
    // build it on.
    auto* column = new QWidget(body_);
    column->setObjectName(QStringLiteral("calendar.column"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    header_ = new CalendarHeader(column);
    connect(header_, &CalendarHeader::page, this, &CalendarView::turnPage);
    connect(header_, &CalendarHeader::chooseDate, this, [this] { setChoosingDate(true); });
    connect(header_, &CalendarHeader::today, this, &CalendarView::goToToday);
    layout->addWidget(header_);

    const QMargins rowMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    bookings_ = new QPushButton(column);
    bookings_->setObjectName(QStringLiteral("calendar.bookings"));
    bookings_->setIcon(SymbolTable::icon(QStringLiteral("calendar.badge.checkmark"), Theme::text()));
    bookings_->setFont(TypeScale::font(TypeScale::Style::subheadline));
    ZazorStyle::setLeadingAligned(bookings_);
    connect(bookings_, &QPushButton::clicked, this, [this] { openRoute(Route::bookings()); });
    unscheduled_ = new QPushButton(column);
    unscheduled_->setObjectName(QStringLiteral("calendar.unscheduled"));
    buildUnscheduledRow();
    connect(unscheduled_, &QPushButton::clicked, this, [this] { openRoute(Route::smart(QStringLiteral("unscheduled"))); });
    for (QWidget* row : {static_cast<QWidget*>(bookings_), static_cast<QWidget*>(unscheduled_)}) {
        // Each row sits in a holder that carries the margins. refreshState() shows or hides the
        // holder through parentWidget(), so a hidden row leaves no empty band behind.
        auto* holder = new QWidget(column);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(rowMargins);
        row->setParent(holder);
        holderLayout->addWidget(row);
        layout->addWidget(holder);
    }
    layout->addWidget(buildModePicker());
    layout->addWidget(buildBusyActions(column));

    offline_ = new QLabel(column);
    offline_->setObjectName(QStringLiteral("calendar.offline"));
    offline_->setAlignment(Qt::AlignCenter);
    offline_->setAutoFillBackground(true);
    offline_->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    ThemedText::apply(offline_, TypeScale::Style::footnote, Theme::textMuted());
    layout->addWidget(offline_);

    // A model of the view's own, so that the card and the banner have something to follow from the
    // start. setHints() can replace it, and ownsHints_ records who deletes it.
    hints_ = new HintsModel(this);
    ownsHints_ = true;
    connect(hints_, &HintsModel::changed, this, &CalendarView::refreshState);
    intro_ = new CalendarIntroCard(hints_, [this] { return data_.clock().now(); }, column);
    // A guest meets the calendar through its hint rather than the intro.
    hintBanner_ = new HintBanner(QStringLiteral("calendar"), L10n::Hints::calendar(), column);
    auto* hintRow = new QHBoxLayout;
    hintRow->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    hintRow->addWidget(hintBanner_);
    layout->addLayout(hintRow);
    auto* introHolder = new QWidget(column);
    introHolder->setObjectName(QStringLiteral("calendar.introHolder"));
    auto* introLayout = new QVBoxLayout(introHolder);
    introLayout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    introLayout->addWidget(intro_);
    // While the intro card has nothing to show, the service's discovery
    // hint for the calendar takes its place.
    discovery_ = buildDiscovery(introHolder);
    introLayout->addWidget(discovery_);
    // Comes after discovery_ is set, because the reopened handler connected here changes that
    // card's visibility.
    connectIntro();
    layout->addWidget(introHolder);
    layout->addWidget(buildCompanions(column));

    content_ = new QStackedWidget(column);
    content_->setObjectName(QStringLiteral("calendar.content"));
    auto* month = new QScrollArea(content_);
    month->setObjectName(QStringLiteral("calendar.month"));
    month->setWidgetResizable(true);
    month->setFrameShape(QFrame::NoFrame);
    month->setWidget(contentPage(QStringLiteral("calendar.month.page"), month));
    // First of three pages. The order of the addWidget() calls on content_ must match ContentPage.
    content_->addWidget(month);
    auto* agenda = new QScrollArea(content_);
    agenda->setObjectName(QStringLiteral("calendar.agenda"));
    agenda->setWidgetResizable(true);
    agenda->setFrameShape(QFrame::NoFrame);
    agenda->setWidget(contentPage(QStringLiteral("calendar.agenda.page"), agenda));
    content_->addWidget(agenda);
    // The agenda pages by a wide sideways drag, as the week grid does.
    auto* agendaSwipes = new CalendarSwipeWatcher(agenda, 20);
    connect(agendaSwipes, &CalendarSwipeWatcher::swiped, this, [this](double dx, double dy) {
        // A step of 0 means the drag turns no page. Whether quick add is open is passed along, so
        // the shared rule can take it into account as it judges the distance.
        if (const int step = WeekGridGeometry::swipePage(true, quickAdd_ != nullptr, dx, dy); step != 0)
            turnPage(step);
    });
    // Unlike the month and the agenda this page has no scroll area around it, because the week
    // grid scrolls itself.
    QWidget* timeline = contentPage(QStringLiteral("calendar.timeline"), content_);
    // A click beside the week grid's cards still puts the focus in the calendar.
    timeline->setFocusPolicy(Qt::ClickFocus);
    content_->addWidget(timeline);
    pageTurn_ = new CalendarPageTurn(content_);
    // The stretch factor gives the content all height the rows above leave over.
    layout->addWidget(content_, 1);
    return column;
}

// "No due date" with its tray, then the count in digits of one width and a
// chevron at the trailing edge: a link to the list, not a command.
void CalendarView::buildUnscheduledRow()
{
    const auto part = [this](QLabel* label) {
        // The labels lie on top of the button and would take the clicks meant for it; with this
        // attribute the mouse events reach unscheduled_ below them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    const int icon = TypeScale::size(TypeScale::Style::subheadline);
    auto* row = new QHBoxLayout(unscheduled_);
    row->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
    row->setSpacing(int(Theme::Space::s));
    auto* tray = part(new QLabel(unscheduled_));
    tray->setPixmap(SymbolTable::icon(QStringLiteral("tray"), Theme::text()).pixmap(icon, icon));
    row->addWidget(tray);
    row->addWidget(part(ThemedText::label(L10n::Smart::unscheduled(), TypeScale::Style::subheadline, Theme::text())));
    row->addStretch(1);
    unscheduledCount_ = part(new QLabel(unscheduled_));
    unscheduledCount_->setObjectName(QStringLiteral("calendar.unscheduled.count"));
    ThemedText::apply(unscheduledCount_, MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline)),
                      Theme::textMuted());
    row->addWidget(unscheduledCount_);
    auto* chevron = part(new QLabel(unscheduled_));
    chevron->setPixmap(SymbolTable::icon(QStringLiteral("chevron.right"), Theme::textMuted()).pixmap(icon, icon));
    row->addWidget(chevron);
    // A push button works out its size from its own text and icon, and this one has neither.
    // Without the minimum taken from the row, the labels could be cut off.
    unscheduled_->setMinimumHeight(row->sizeHint().height());
}

QWidget* CalendarView::buildModePicker()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("calendar.mode"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    auto* control = new ZazorSegmentedControl(bar);
    layout->addWidget(control);
    // Makes one segment per word, so modes_.at(i) belongs to modeWords.at(i). The handler captures
    // its own copy of the word, since the loop variable is gone by the time of a click.
    for (const QString& word : modeWords) {
        QPushButton* button = control->addSegment(QStringLiteral("calendar.mode.") + word);
        modes_.append(button);
        connect(button, &QPushButton::clicked, this, [this, word] { setViewMode(word); });
    }
    return bar;
}

void CalendarView::installKeys()
{
    refreshKey_ = new QShortcut(RefreshKey::sequence(), this);
    // The key works while the focus is on this screen or one of its children. focusGrid() puts it
    // there when the screen appears, and refreshContent() switches the key off on the timeline
    // page.
    refreshKey_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey_, &QShortcut::activated, this, [this] {
        tasks().start(QStringLiteral("refresh"), [this](TaskGuard) { return refresh(); });
    });
}

void CalendarView::installReactions()
{
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (!model_)
            return;
        // The entries and the busy times are read by two separate tasks, so the entries do not
        // wait for the busy times.
        if (which == AppData::Revision::calendar) {
            tasks().start(QStringLiteral("revision.calendar"), [model = model_](TaskGuard) -> QCoro::Task<> {
                if (model)
                    co_await model->load();
            });
            tasks().start(QStringLiteral("revision.calendar.busy"), [this](TaskGuard guard) -> QCoro::Task<> {
                if (guard)
                    co_await loadBusy(true);
            });
        }
        if (which == AppData::Revision::circles) {
            // No busy times of a changed set of circles stay on screen.
            busy_->reset();
            peopleBusy_->reset();
            tasks().start(QStringLiteral("revision.circles"), [this](TaskGuard guard) -> QCoro::Task<> {
                // Spaces are read first, then the busy times. The model pointer is taken before
                // the wait, and guard is asked again after it, before model_ is read.
                QPointer<CalendarModel> model = model_;
                if (model)
                    co_await model->reloadSpaces();
                if (guard && model_)
                    co_await loadBusy(true);
            });
            tasks().start(QStringLiteral("revision.circles.polls"), [this](TaskGuard guard) -> QCoro::Task<> {
                if (guard)
                    co_await reloadPolls();
            });
        }
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Calendars on the computer may have been edited in another program while this one was in
        // the background, so they are read again when it becomes active. The task shares its name
        // with the one load() starts when the device store changes.
        if (state == Qt::ApplicationActive && model_)
            tasks().start(QStringLiteral("device"), [model = model_](TaskGuard) -> QCoro::Task<> {
                if (model)
                    co_await model->loadDevice();
            });
    });
    if (AppPreferences* preferences = data_.preferences()) {
        connect(preferences, &AppPreferences::behaviorChanged, this, [this, preferences] {
            if (!model_)
                return;
            const bool sunday = preferences->behaviorEnabled(QStringLiteral("weekStartsSunday"));
            // The signal covers behaviors in general, so a change that leaves the week's start
            // alone stops here. Example: with firstWeekday() at 1 and sunday true, both sides are
            // true and nothing happens; with firstWeekday() at 2 and sunday true, false differs
            // from true and the code goes on.
            if ((model_->calendar().firstWeekday() == 1) == sunday)
                return;
            model_->setWeekStartsSunday(sunday);
            // Another first day moves the bounds of the weeks, so the model loads again after the
            // setting is in place.
            model_->startLoad();
        });
    }
}

void CalendarView::installSheets()
{
    settingsSheet_ = new SheetHost(this);
    // A sheet closed by the user goes through the setter, which puts showsSettings_ back to false.
    // If the flag stayed true, the next setShowsSettings(true) would return early and the sheet
    // would not open again.
    settingsSheet_->setWriteBack([this] { setShowsSettings(false); });
    settingsSheet_->setOnDismiss([this](const QString&) {
        // The settings may have added or removed outside calendars.
        tasks().start(QStringLiteral("settings.closed"), [model = model_](TaskGuard) -> QCoro::Task<> {
            // The model is checked before each of the two waits, as it may have been deleted
            // during the first.
            if (model)
                co_await model->reloadSpaces();
            if (model)
                co_await model->reloadCalendars();
        });
    });
    dateSheet_ = new SheetHost(this);
    dateSheet_->setWriteBack([this] { setChoosingDate(false); });
    externalSheet_ = new SheetHost(this);
    externalSheet_->setWriteBack([this] { openedExternal_.reset(); });
    adjustmentSheet_ = new SheetHost(this);
    adjustmentSheet_->setWriteBack([this] {
        // The sheet stays while its save runs; closed otherwise, the move is dropped.
        if (!model_ || model_->adjustmentSaving())
            return;
        // refreshContent() presents this sheet while the flag and the adjustment are both set.
        // Clearing them makes the next refresh pass an empty key, so the closed sheet does not
        // come back.
        model_->setShowsAdjustment(false);
        model_->setAdjustment(std::nullopt);
    });
}

// ---- State ---------------------------------------------------------------------

QString CalendarView::viewMode() const
{
    // The word as stored, or "three" when nothing has been chosen yet. The segments and
    // setViewMode() compare this raw word, while the rest of the view asks mode().
    return UserDefaults::standard().value(viewKey, QStringLiteral("three")).toString();
}

QString CalendarView::mode() const
{
    // Passes the stored word through the shared rules, so code that chooses a grid, days or a
    // title compares against the result and not against the raw setting.
    return CalendarScreenRules::mode(viewMode());
}

void CalendarView::setViewMode(const QString& mode)
{
    // Choosing the current mode again changes nothing in the settings and tracks nothing, but
    // still refreshes, which sets the checked state of the segments again from the stored word.
    if (viewMode() == mode) {
        refreshState();
        return;
    }
    UserDefaults::standard().setValue(viewKey, mode);
    // A move waiting for its confirmation is dropped with the mode it was made in; the refresh
    // below then finds no adjustment and presents no sheet for it.
    if (model_)
        model_->setAdjustment(std::nullopt);
    AppAnalytics::track(QStringLiteral("calendar:action"),
                        QJsonObject{{QStringLiteral("action"), QStringLiteral("mode")}, {QStringLiteral("mode"), mode}});
    refreshState();
}

QString CalendarView::layoutWord() const
{
    // "timeline" until the user picks otherwise. The layout is stored apart from the mode, so it
    // survives a visit to the month, which has no agenda form and ignores it.
    return UserDefaults::standard().value(layoutKey, QStringLiteral("timeline")).toString();
}

void CalendarView::toggleLayout()
{
    UserDefaults::standard().setValue(layoutKey, CalendarScreenRules::toggledLayout(layoutWord()));
    refreshState();
}

bool CalendarView::pixelWorld() const
{
    // Off unless stored as on. When on, the row of entries without a due date and the date strip
    // are hidden, and the title becomes a plain month and year.
    return UserDefaults::standard().value(pixelKey, false).toBool();
}

bool CalendarView::isCompact() const
{
    // Judges the width last stored by resizeEvent(), so that value has to be current before
    // anything calls this.
    return CalendarScreenRules::isCompact(availableWidth_);
}

QList<QDateTime> CalendarView::visibleDays() const
{
    // No model means no days. "week" and "three" take their lists from the model; any other mode,
    // month included, yields a list holding just the selected day.
    if (!model_)
        return {};
    const QString current = mode();
    if (current == QStringLiteral("week"))
        return model_->weekDays();
    if (current == QStringLiteral("three"))
        return model_->threeDays();
    return {model_->selectedDay()};
}

void CalendarView::setShowsSettings(bool shows)
{
    // Opening an open sheet or closing a closed one does nothing, so stateChanged is sent for real
    // changes only.
    if (showsSettings_ == shows)
        return;
    showsSettings_ = shows;
    settingsSheet_->present(shows ? QStringLiteral("settings") : QString(), [this]() -> QWidget* {
        // Spaces and circles are read when the sheet is built. Settings opened before the first
        // load get empty lists instead of a null model.
        return new CalendarSettingsView(data_, model_ ? model_->spaces() : QList<Space>(),
                                        model_ ? model_->circles() : QList<FamilyCircle>(),
                                        CalendarSettingsView::Sections{session_, &deviceStore()});
    });
    Q_EMIT stateChanged();
}

void CalendarView::setChoosingDate(bool choosing)
{
    if (choosingDate_ == choosing)
        return;
    choosingDate_ = choosing;
    // An empty key presents nothing. The model is part of the condition because the builder below
    // dereferences it.
    dateSheet_->present(choosing && model_ ? QStringLiteral("date") : QString(), [this]() -> QWidget* {
        return new CalendarDateChooser(*model_, [this] { setChoosingDate(false); });
    });
    Q_EMIT stateChanged();
}

// ---- Navigation ----------------------------------------------------------------

void CalendarView::page(int step)
{
    if (!model_)
        return;
    // Moves the model alone; turnPage() wraps it with the animation. A step is a month or a week
    // in those modes and a single day in the others, so in "three" a step of 1 moves the selected
    // day by one day and not by three.
    const QString current = mode();
    if (current == QStringLiteral("month")) {
        model_->moveMonth(step);
    } else if (current == QStringLiteral("week")) {
        model_->moveWeek(step);
    } else if (const std::optional<QDateTime> day = model_->calendar().addingDays(step, model_->selectedDay())) {
        // Reached when the calendar could work out the day; otherwise the selection stays as it
        // is.
        model_->select(*day);
    }
}

void CalendarView::turnPage(int step)
{
    monthForward_ = step > 0;
    // While this is set, easeSelectionChange() skips its fade, so a page turn and a fade do not
    // run over the same content. The model must therefore be moved before the flag is cleared at
    // the end of this method.
    turning_ = true;
    // The month grid draws its own change of month; the day pages slide.
    if (mode() == QStringLiteral("month") || !pageTurn_)
        page(step);
    else
        pageTurn_->turn(step > 0, Motion::reduceMotion(), [this, step] { page(step); });
    turning_ = false;
}

void CalendarView::goToToday()
{
    if (model_)
        model_->goToToday();
    ++stripJump_;
    // The strip and the week grid are told to jump even when today is already the selected day,
    // since they may have been scrolled away from it and the selection would then give them no
    // change to follow.
    if (dateStrip_)
        dateStrip_->jumpToToday();
    if (weekGrid_)
        weekGrid_->jumpToToday();
    refreshState();
}

void CalendarView::openEntry(const CalendarEntry& entry)
{
    // A booking opens the list of bookings, not an item of its own, so it is sorted out before
    // itemId is used.
    if (entry.bookingId) {
        openRoute(Route::bookings());
        return;
    }
    // The moment passed on is the start, or the due time for an entry without one: starting 09:00
    // and due 18:00 gives 09:00, while an entry due 18:00 with no start gives 18:00.
    openItem(entry.itemId, entry.startAt.value_or(entry.dueAt));
}

Route CalendarView::itemRoute(const QString& itemId, const std::optional<QDateTime>& on) const
{
    std::optional<Item> local;
    // A store that throws counts as not having the item, so a failed read leads to the event route
    // and a click still opens something.
    try {
        local = data_.store().item(itemId);
    } catch (const std::exception&) {
        // Read as not stored here.
    }
    // An item held by the local store opens as an item and the moment is not used. Anything else
    // opens as an event, which takes the moment along.
    return local ? Route::item(itemId) : Route::event(itemId, on);
}

void CalendarView::openItem(const QString& itemId, const std::optional<QDateTime>& on)
{
    openRoute(itemRoute(itemId, on));
}

void CalendarView::openExternal(const Components::Schemas::ExternalEvent& event)
{
    openedExternal_ = event;
    // The name is looked up now and captured by value with the event, so the sheet's builder needs
    // neither the model nor this view.
    const std::optional<QString> name = model_ ? model_->calendarName(event) : std::nullopt;
    // The desktop's calendar program shows the event where one is installed.
    std::optional<DesktopCalendarApp::Launch> openWith;
    const std::optional<QString> calendar = DeviceCalendarMath::calendarId(event);
    const std::optional<QString> id = DeviceCalendarMath::eventId(event);
    // Both ids are needed to point at an event on the computer. If either is missing, openWith
    // stays empty and the sheet is built without a program to launch.
    if (calendar && id)
        openWith = DesktopCalendarApp::showEvent(*calendar, *id);
    // The key carries the event's own key, so opening a second event is a different sheet to the
    // host and not the same one presented again.
    externalSheet_->present(QStringLiteral("external:") + event.key,
                            [event, name, openWith]() -> QWidget* { return new ExternalEventSheet(event, name, openWith); });
}

DiscoveryCard* CalendarView::buildDiscovery(QWidget* parent)
{
    using Hint = DiscoveryCard::Hint;
    // The hint's item opens as an item when this device holds it, else as an event.
    const auto openItem = [this](const Hint& hint) {
        if (!hint.itemId)
            return;
        // The same choice as in itemRoute(), without a moment to pass on. Inside this method the
        // name openItem means this lambda, which hides the member function.
        std::optional<Item> item;
        try {
            item = data_.store().item(*hint.itemId);
        } catch (const std::exception&) {
        }
        openRoute(item ? Route::item(*hint.itemId) : Route::event(*hint.itemId));
    };
    // Maps the action names of the card's hints to what they do here. Two of them share openItem,
    // which ignores a hint that carries no item.
    QHash<QString, DiscoveryCard::Action> actions{
        {QStringLiteral("share"), [this](const Hint&) { setSharingTime(true); }},
        {QStringLiteral("guests"), openItem},
        {QStringLiteral("booking"), openItem},
    };
    return new DiscoveryCard(data_, QStringLiteral("calendar"), std::move(actions), false, parent);
}

void CalendarView::openRoute(const Route& route)
{
    // The view's route changes pass through here, so a push function given to the constructor
    // catches them all in one place.
    if (push_)
        push_(route);
}

QString CalendarView::periodTitle() const
{
    if (!model_)
        return {};
    CalendarScreenRules::TitleInput input;
    input.mode = mode();
    input.compact = isCompact();
    input.selectedDay = model_->selectedDay();
    input.stripVisible = stripVisible_;
    input.month = model_->month();
    input.visibleDays = visibleDays();
    input.now = model_->now();
    // The pixel world names the month and year of the selected day whatever the mode, so the input
    // gathered above is not used in that case.
    if (pixelWorld())
        return CalendarScreenRules::monthYear(model_->selectedDay(), model_->calendar(), L10n::Formatter(model_->calendar().timeZone()));
    // Days are cut and texts formatted in the calendar's own time zone. With another zone here, a
    // day near midnight could be titled with its neighbor's date.
    const QTimeZone zone = model_->calendar().timeZone();
    return CalendarScreenRules::periodTitle(input, model_->calendar(), L10n::Formatter(zone),
                                            L10n::SystemDates(QLocale::system(), zone));
}

// ---- Loading -------------------------------------------------------------------

QCoro::Task<> CalendarView::load()
{
    // The view may be deleted during any of the waits below, so what follows them is reached
    // through QPointers and not through this directly.
    QPointer<CalendarView> self(this);
    // Runs on the first load; later appearances reuse the model and just read it again. The device
    // source is set before the first read, so that read can already include the computer's
    // calendars.
    if (!model_) {
        model_ = new CalendarModel(data_, data_.client(), data_.clock().now(), this);
        model_->setDeviceSource(CalendarModel::deviceSource(deviceStore()));
        // The computer's calendars changed.
        connect(&deviceStore(), &DeviceCalendarsStore::changed, this, [this] {
            tasks().start(QStringLiteral("device"), [model = model_](TaskGuard) -> QCoro::Task<> {
                if (model)
                    co_await model->loadDevice();
            });
        });
        // Stands inside the block so that it runs once per model: placeGrids() adds widgets, and a
        // second call would add a second set. It also comes before the first wait, so the column
        // replaces the spinner without waiting for the data.
        attachModel();
    }
    QPointer<CalendarModel> model = model_;
    model->startObserving();
    co_await model->load();
    // Spaces follow the entries, and the guide comes last. Each step asks for the object it needs
    // first, since either may be gone by then.
    if (model)
        co_await model->reloadSpaces();
    if (self)
        co_await loadGuide();
}

QCoro::Task<> CalendarView::refresh()
{
    // The pointer is taken before the wait, so nothing of the view is touched afterwards. Syncing
    // comes first so that the model then reads what it brought in.
    QPointer<CalendarModel> model = model_;
    co_await data_.sync();
    if (model)
        co_await model->load();
}

void CalendarView::attachModel()
{
    // Connected before the grids are made. Qt calls slots in the order they were connected, so
    // refreshState() can take its picture of the old content before any slot a grid connects to
    // the same signal changes it.
    connect(model_, &CalendarModel::changed, this, &CalendarView::refreshState);
    placeGrids();
    refreshState();
    // The grids just made show once their layout has placed them.
    QMetaObject::invokeMethod(this, [this] {
        // By the time the queued call runs the screen may have been left, and then it must not
        // pull the focus away from another one.
        if (isAppeared())
            focusGrid();
    }, Qt::QueuedConnection);
}

void CalendarView::appear()
{
    // Before the first load there is no grid yet: the load gives it the focus.
    if (model_)
        focusGrid();
}

void CalendarView::focusGrid()
{
    QWidget* focused = window()->focusWidget();
    // A visible widget on this screen that already has the focus keeps it, so text being typed is
    // not interrupted. A hidden one does not count, because keys sent to it would seem lost.
    if (focused && focused->isVisible() && (focused == this || isAncestorOf(focused)))
        return;
    // Starts from the current page and prefers the grid on it, if it has been made. The agenda has
    // no such grid, so its scroll area takes the focus.
    QWidget* grid = content_->currentWidget();
    if (content_->currentIndex() == monthPage && monthGrid_)
        grid = monthGrid_;
    else if (content_->currentIndex() == timelinePage && weekGrid_)
        grid = weekGrid_;
    grid->setFocus(Qt::OtherFocusReason);
}

void CalendarView::placeGrids()
{
    const auto openEntryAction = [this](const CalendarEntry& entry) { openEntry(entry); };
    const auto openExternalAction = [this](const Components::Schemas::ExternalEvent& event) { openExternal(event); };

    // Adding needs the window's session.
    std::function<void()> addOnSelected;
    // session_ is read as the grids are made, so it has to be set before that. Without one the
    // function stays empty and the day list gets no action for adding.
    if (session_)
        addOnSelected = [this] {
            if (model_)
                addOnDay(model_->selectedDay());
        };
    // The page comes from contentPage(), so its layout is known to be a QVBoxLayout, which the
    // cast further down relies on.
    auto* monthPageLayout = findChild<QWidget*>(QStringLiteral("calendar.month.page"))->layout();
    auto* monthGrid = new CalendarMonthGrid(*model_);
    monthGrid_ = monthGrid;
    connect(monthGrid, &CalendarMonthGrid::paged, this, &CalendarView::turnPage);
    monthPageLayout->addWidget(monthGrid);
    // This list gets no fixed day, unlike those of the agenda, and its add action reads the
    // selected day at the moment of the click.
    monthPageLayout->addWidget(
        new CalendarDayList(*model_, std::nullopt, {openEntryAction, openExternalAction, addOnSelected}));
    static_cast<QVBoxLayout*>(monthPageLayout)->addStretch(1);

    CalendarWeekGrid::Actions actions;
    actions.open = openEntryAction;
    actions.openExternal = openExternalAction;
    actions.page = [this](int step) { turnPage(step); };
    if (session_)
        actions.add = [this](const QDateTime& moment) { addAt(moment); };
    actions.openDay = [this](const QDateTime& day) {
        if (!model_)
            return;
        // The day is selected before the mode changes, so the refresh in setViewMode() already
        // works with the new day.
        model_->select(day);
        setViewMode(QStringLiteral("day"));
    };
    actions.draftReleased = [this] { returnKeysToQuickAdd(); };
    weekGrid_ = new CalendarWeekGrid(*model_, actions);
    auto* timeline = findChild<QWidget*>(QStringLiteral("calendar.timeline"));
    // Replaces the wide margins contentPage() sets, as the week grid needs the width and has none
    // above or below.
    timeline->layout()->setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
    timeline->layout()->addWidget(weekGrid_);

    dateStrip_ = new CalendarDateStrip(*model_);
    connect(dateStrip_, &CalendarDateStrip::visibleChanged, this, [this](const std::optional<QDateTime>& day) {
        // Scrolling the strip changes nothing but the title, so the header alone is updated
        // instead of a full refreshState(). The arguments repeat those in refreshState() and must
        // change together with them.
        stripVisible_ = day;
        header_->present(pixelWorld(), !(isCompact() && mode() != QStringLiteral("month")), periodTitle());
    });
    auto* column = findChild<QWidget*>(QStringLiteral("calendar.column"));
    auto* columnLayout = static_cast<QVBoxLayout*>(column->layout());
    // The place is looked up from content_ rather than counted, so rows added higher in the column
    // do not shift the strip.
    columnLayout->insertWidget(columnLayout->indexOf(content_), dateStrip_);
}

void CalendarView::refreshAgenda()
{
    const QList<QDateTime> days = visibleDays();
    // refreshState() runs often, and rebuilding would throw away the lists each time. They are
    // made again when the days differ, for example when "three" becomes "day".
    if (days == agendaDays_)
        return;
    agendaDays_ = days;
    auto* page = findChild<QWidget*>(QStringLiteral("calendar.agenda.page"));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    // The old lists go first, the new ones follow in the order of the days, and the stretch added
    // last keeps them at the top.
    CalendarWidgets::clear(layout);
    for (const QDateTime& day : days) {
        std::function<void()> add;
        if (session_)
            add = [this, day] { addOnDay(day); };
        layout->addWidget(new CalendarDayList(*model_, day,
                                              {[this](const CalendarEntry& entry) { openEntry(entry); },
                                               [this](const Components::Schemas::ExternalEvent& event) { openExternal(event); },
                                               add}));
    }
    layout->addStretch(1);
}

// ---- Showing -------------------------------------------------------------------

// A new selected day eases the content from its old picture to the new one
// over 0.2 s, whichever month it lies in. A page turn moves the content
// itself, and so does the month grid when the day takes it to another
// month; the desktop's reduced motion changes it at once.
void CalendarView::easeSelectionChange()
{
    if (!model_)
        return;
    const QDateTime day = model_->selectedDay();
    const QDateTime before = easedDay_;
    // Stored before the checks, so a change that is not eased counts as seen and is not faded in
    // by a later refresh.
    easedDay_ = day;
    // An invalid earlier day means this is the first look and there is nothing to ease from. The
    // size and visibility checks avoid taking a picture of content that is not on screen.
    if (!before.isValid() || day == before || turning_ || monthGridMoves(before, day) || !content_->isVisible()
        || content_->width() <= 0 || Motion::reduceMotion())
        return;
    // A picture still fading from the previous change would be caught in the new grab and the two
    // would pile up, so it is deleted at once.
    delete content_->findChild<QLabel*>(QStringLiteral("calendar.selectionEase"), Qt::FindDirectChildrenOnly);
    auto* picture = new QLabel(content_);
    picture->setObjectName(QStringLiteral("calendar.selectionEase"));
    // The picture shows the old content, lies on top of it and fades while the new content is
    // drawn below. This works because refreshState() calls this method before it changes anything.
    picture->setPixmap(content_->grab());
    picture->setGeometry(content_->rect());
    picture->show();
    picture->raise();
    Fade::outAndDelete(picture, std::chrono::milliseconds(200));
}

bool CalendarView::monthGridMoves(const QDateTime& from, const QDateTime& to) const
{
    // The other pages have no movement of their own for a new month, so a change of day on them
    // may be eased.
    if (content_->currentIndex() != monthPage)
        return false;
    const QDate a = model_->calendar().date(from);
    const QDate b = model_->calendar().date(to);
    // The year is compared too. January 31 to February 1 moves the grid, March 3 to March 20 does
    // not, and March of one year to March of the next does.
    return a.year() != b.year() || a.month() != b.month();
}

void CalendarView::refreshState()
{
    // Has to stay first: it takes a picture of the content as it was, and the lines below change
    // that content.
    easeSelectionChange();
    const QString current = mode();
    const bool month = current == QStringLiteral("month");
    const bool world = pixelWorld();
    body_->setCurrentIndex(model_ ? calendarPage : loadingPage);
    layoutButton_->setVisible(!month);
    const bool agenda = CalendarScreenRules::isAgenda(layoutWord());
    // The button shows what a click leads to, not what is on screen: in the agenda it carries the
    // calendar symbol and the timeline's name, and the other way round. The tooltip is reused as
    // the accessible name.
    layoutButton_->setIcon(SymbolTable::icon(agenda ? QStringLiteral("calendar") : QStringLiteral("list.bullet"),
                                             Theme::text()));
    layoutButton_->setToolTip(agenda ? L10n::Calendar::Views::timeline() : L10n::Calendar::Views::agenda());
    layoutButton_->setAccessibleName(layoutButton_->toolTip());
    // The second argument is false for a compact window outside the month, and true for the month
    // or a wide window. Compact with "week" gives false; compact with "month" gives true.
    header_->present(world, !(isCompact() && !month), periodTitle());
    // While quick add is open only the content, the notices and the busy
    // bars stay usable.
    const bool adding = quickAdd_ != nullptr;
    for (QWidget* control : {static_cast<QWidget*>(header_), static_cast<QWidget*>(bookings_),
                             static_cast<QWidget*>(unscheduled_), findChild<QWidget*>(QStringLiteral("calendar.mode")),
                             static_cast<QWidget*>(intro_), static_cast<QWidget*>(discovery_),
                             static_cast<QWidget*>(layoutButton_),
                             static_cast<QWidget*>(todayButton_), static_cast<QWidget*>(moreButton_),
                             static_cast<QWidget*>(dumpButton_)})
        control->setEnabled(!adding);
    // Missing until placeGrids() has run, so it is handled apart from the list above.
    if (dateStrip_)
        dateStrip_->setEnabled(!adding);
    bookings_->parentWidget()->setVisible(user_.has_value());
    unscheduled_->parentWidget()->setVisible(!world);
    for (int i = 0; i < modes_.size(); ++i)
        modes_.at(i)->setChecked(viewMode() == modeWords.at(i));
    if (model_) {
        unscheduledCount_->setText(QString::number(model_->unscheduledCount()));
        // The button has no text of its own, only labels laid over it, so a screen reader needs
        // the name and the count joined here, such as "No due date, 3".
        unscheduled_->setAccessibleName(L10n::Smart::unscheduled() + QStringLiteral(", ")
                                        + QString::number(model_->unscheduledCount()));
        offline_->setVisible(model_->offline());
        // With a known time of saving the notice says how long ago that was, measured against the
        // model's clock; without one it uses the general text.
        offline_->setText(model_->savedAt()
                              ? L10n::Calendar::offline(L10n::SystemDates().relative(*model_->savedAt(), model_->now()))
                              : L10n::Calendar::offlineLocal());
        intro_->setIntro(CalendarIntro(model_->circles(), user_ ? std::optional<QString>(user_->id) : std::nullopt,
                                       int(model_->calendars().size())));
    } else {
        offline_->setVisible(false);
    }
    // A guest gets the hint instead of the intro.
    intro_->parentWidget()->setVisible(model_ && user_ && !data_.isLocal());
    hintBanner_->setModel(data_.isLocal() ? hints_ : nullptr);
    // Asked after setIntro() above, as the card's new content can decide whether it is shown.
    // Exactly one of the two cards is meant to fill the holder.
    discovery_->setVisible(!intro_->isShown());
    QPalette palette = offline_->palette();
    // The color is read again at each refresh, so the notice follows a change of theme.
    palette.setColor(QPalette::Window, Theme::surface2().current());
    offline_->setPalette(palette);
    refreshContent();
    refreshCompanions();
    // The menu is rebuilt after the event that changed the state: a choice
    // made in it must not delete the entry that is still being triggered.
    if (!menuPending_) {
        // Several refreshes within one event set the flag once and queue a single rebuild. Since
        // this is the context of the queued call, it is dropped if the view is deleted first.
        menuPending_ = true;
        QMetaObject::invokeMethod(this, [this] {
            menuPending_ = false;
            refreshMenu();
        }, Qt::QueuedConnection);
    }
}

void CalendarView::refreshContent()
{
    const QString current = mode();
    const bool month = current == QStringLiteral("month");
    if (month)
        content_->setCurrentIndex(monthPage);
    else
        content_->setCurrentIndex(CalendarScreenRules::isAgenda(layoutWord()) ? agendaPage : timelinePage);
    // The month and the agenda scroll as lists that can be read again; the
    // time grid scrolls itself and is not refreshed by the key.
    if (refreshKey_)
        refreshKey_->setEnabled(content_->currentIndex() != timelinePage);
    if (!model_)
        return;
    const bool world = pixelWorld();
    // Built while it is on screen. A change of days made behind another page is caught on return,
    // because agendaDays_ still holds the old list.
    if (!month && CalendarScreenRules::isAgenda(layoutWord()))
        refreshAgenda();
    // The grid gets new days only when they differ, so the many refreshes with the same days leave
    // it alone.
    if (weekGrid_ && weekGrid_->days() != visibleDays())
        weekGrid_->setDays(visibleDays());
    if (weekGrid_) {
        weekGrid_->setPixelWorld(world);
        // The mascot opens the guide, unless the service switched the guide off.
        if (guideState_ && !guideState_->enabled)
            weekGrid_->setOnVovuvado({});
        else
            weekGrid_->setOnVovuvado([this] { showGuide(); });
    }
    // The strip belongs to compact windows showing days; the month and the pixel world go without
    // it.
    if (dateStrip_)
        dateStrip_->setVisible(isCompact() && !month && !world);
    // Runs at each refresh, so the sheet follows the model: the same entry gives the same key, and
    // a missing flag or adjustment gives an empty key, which closes it. The builder may
    // dereference the adjustment because a filled key implies one.
    adjustmentSheet_->present(model_->showsAdjustment() && model_->adjustment()
                                  ? QStringLiteral("adjustment:") + model_->adjustment()->entry.key
                                  : QString(),
                              [this]() -> QWidget* {
                                  return new CalendarAdjustmentSheet(*model_, *model_->adjustment());
                              });
}

void CalendarView::showGuide()
{
    // The host is made on first use and kept, so its handlers are set once.
    if (!guideSheet_) {
        guideSheet_ = new SheetHost(this);
        // Closing asks nothing again: the sheet already handed back the guide
        // and the quests it changed, and a reload that failed offline would
        // empty them. The week grid's mascot follows what was handed back.
        guideSheet_->setWriteBack([this] { guideSheet_->present(QString(), {}); });
        guideSheet_->setOnDismiss([this](const QString&) { refreshContent(); });
    }
    const QPointer<CalendarView> self(this);
    guideSheet_->present(QStringLiteral("guide"), [this, self]() -> QWidget* {
        auto* model = new GuideSheetModel(data_, guideState_, dailies_,
                                          [self](const std::optional<GuideState>& state, const std::optional<Dailies>& dailies) {
                                              if (!self)
                                                  return;
                                              // Kept in the view so that the next opening starts
                                              // from these values, and so that the refresh on
                                              // dismissal sees whether the guide is still enabled.
                                              self->guideState_ = state;
                                              self->dailies_ = dailies;
                                          });
        return NativeLayout::sheetFrame(new GuideSheet(
            model,
            [self] {
                if (self)
                    SheetHost::dismissSheet(self->guideSheet_->dialog());
            },
            [this]() -> QWidget* { return NextUnlockLine::withOwnBalance(data_); }));
    });
}

void CalendarView::refreshMenu()
{
    QList<MenuAction> entries;
    // Without a model the list stays empty, since most entries below read from it or act on it.
    if (model_) {
        entries.append(MenuAction(QStringLiteral("calendar.menu.prev"), L10n::Calendar::prev(), [this] { turnPage(-1); })
                           .withSymbol(QStringLiteral("chevron.left")));
        entries.append(MenuAction(QStringLiteral("calendar.menu.next"), L10n::Calendar::next(), [this] { turnPage(1); })
                           .withSymbol(QStringLiteral("chevron.right")));
        entries.append(MenuAction::separatorLine());
        entries.append(MenuAction(QStringLiteral("calendar.menu.unscheduled"),
                                  CalendarFilterMenu::unscheduledText(model_->unscheduledCount()),
                                  [this] { openRoute(Route::smart(QStringLiteral("unscheduled"))); })
                           .withSymbol(QStringLiteral("tray")));
        // Finding a time and sharing busy times need both a signed-in user and the window's
        // session, so the two entries come and go together.
        if (user_ && session_) {
            entries.append(MenuAction(QStringLiteral("calendar.menu.findTime"), L10n::Calendar::Busy::findButton(),
                                      [this] { setFindingTime(true); })
                               .withSymbol(QStringLiteral("calendar.badge.clock")));
            entries.append(MenuAction(QStringLiteral("calendar.menu.busySharing"),
                                      L10n::Calendar::Busy::sharingAction(), [this] { setSharingTime(true); })
                               .withSymbol(QStringLiteral("person.2")));
        }
        entries.append(MenuAction::separatorLine());
        entries.append(MenuAction(QStringLiteral("calendar.menu.profile"), L10n::Settings::profile(),
                                  [this] { data_.router().setShowsSettings(true); })
                           .withSymbol(QStringLiteral("person.circle")));
        // The filter's callback holds a QPointer and checks it, because the menu can still be open
        // when the model goes away.
        QPointer<CalendarModel> model = model_;
        entries.append(CalendarFilterMenu::build(model_->filter(), model_->circles(), model_->spaces(),
                                                 [model](const CalendarFilter& chosen) {
                                                     if (model)
                                                         model->setFilter(chosen);
                                                 }));
        entries.append(MenuAction(QStringLiteral("calendar.menu.bookings"), L10n::Booking::Mine::title(),
                                  [this] { openRoute(Route::bookings()); })
                           .withSymbol(QStringLiteral("person.crop.circle.badge.checkmark")));
        entries.append(MenuAction(QStringLiteral("calendar.menu.settings"), L10n::Calendar::Settings::title(),
                                  [this] { setShowsSettings(true); })
                           .withSymbol(QStringLiteral("calendar.badge.plus")));
        if (user_)
            entries.append(MenuAction(QStringLiteral("calendar.menu.intro"), L10n::Calendar::Intro::menu(),
                                      [this] { intro_->setReopened(true); })
                               .withSymbol(QStringLiteral("sparkles")));
    }
    ActionMenu::attach(moreButton_, entries);
}

void CalendarView::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    const double width = event->size().width();
    // A resize that stays on the same side of the compact limit changes nothing that
    // refreshState() shows, so the refresh is kept for crossing it. Dragging a window's edge would
    // otherwise refresh the whole screen at each step.
    if (CalendarScreenRules::isCompact(width) != CalendarScreenRules::isCompact(availableWidth_)) {
        // Stored before the refresh, which asks isCompact() and would still see the old width
        // otherwise.
        availableWidth_ = width;
        refreshState();
    }
    availableWidth_ = width;
}

void CalendarView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    Screen::changeEvent(event);
}

void CalendarView::retranslate()
{
    if (auto* title = findChild<QLabel*>(QStringLiteral("calendar.title")))
        title->setText(L10n::Calendar::title());
    todayButton_->setToolTip(L10n::Calendar::today());
    todayButton_->setAccessibleName(L10n::Calendar::today());
    moreButton_->setAccessibleName(L10n::Calendar::Settings::title());
    bookings_->setText(L10n::Booking::Mine::title());
    hintBanner_->setText(L10n::Hints::calendar());
    retranslateCompanions();
    // Same order as modeWords, since name i goes to button i. A new mode needs an entry in both
    // lists, or at(i) runs past the end of this one.
    const QStringList names{L10n::Calendar::Views::month(), L10n::Calendar::Views::week(),
                            L10n::Calendar::Views::three(), L10n::Calendar::Views::day()};
    for (int i = 0; i < modes_.size(); ++i)
        modes_.at(i)->setText(names.at(i));
    // The period title, the offline notice, the layout button's tooltip and the menu take their
    // texts during a refresh, so this brings them into the new language too.
    refreshState();
}
