#include "DozudOru/root/layout/ScreenToolButton.h"
#include "DozudOru/today/TodayView.h"

#include "DozudOru/today/TodayTimelineModel.h"

#include "DozudOru/circles/FreeNowLine.h"
#include "DozudOru/circles/MemberTasksSheet.h"

#include "DozudOru/aisettings/AiLostCard.h"
#include "DozudOru/aisettings/AiLostModel.h"
#include "DozudOru/analytics/AnalyticsConsentView.h"
#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/dump/DumpCard.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "ZazorKit/session/Session.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/discovery/DiscoveryCard.h"
#include "DozudOru/energy/EnergyChip.h"
#include "DozudOru/energy/EnergyHistoryView.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/finance/TodayFinanceCard.h"
#include "DozudOru/habits/TodayHabitsCard.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/islands/IslandPermissions.h"
#include "DozudOru/mainwindow/MainTabModel.h"
#include "DozudOru/mainwindow/MainTabView.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/RootView.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/PointerAnchor.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/RiseIn.h"
#include "DozudOru/root/motion/RiseRows.h"
#include "DozudOru/root/motion/RiseWindow.h"
#include "DozudOru/root/sync/SyncStatusHeader.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/sheets/DailiesBar.h"
#include "DozudOru/sheets/DailiesSheet.h"
#include "DozudOru/talk/TalkEntryLine.h"
#include "DozudOru/today/NextUnlockLine.h"
#include "DozudOru/today/NextUnlockSource.h"
#include "DozudOru/today/NextUnlockStrip.h"
#include "DozudOru/today/ReentryCard.h"
#include "DozudOru/today/TodayActivitySection.h"
#include "DozudOru/today/TodayItemsSection.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayPageLayout.h"
#include "DozudOru/today/TodayPeopleSection.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "DozudOru/today/TodaySlots.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/guest/FirstTaskGuide.h"
#include "DozudOru/guest/GuideSheet.h"
#include "DozudOru/guest/GuideSheetModel.h"
#include "DozudOru/guest/GuestFamilyCard.h"
#include "DozudOru/guest/GuestKeepCard.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/today/TodayTimelineSection.h"
#include "DozudOru/today/TodayBoardSections.h"
#include "DozudOru/today/TodayBoardSlot.h"
#include "DozudOru/today/TodayWorldSlot.h"
#include "DozudOru/voice/VoiceInboxInline.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/DueGroup.h"
#include "l10n/generated/Islands.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/async/OneATurn.h"
#include "platform/clock/Clock.h"
#include "l10n/generated/Presence.h"
#include "l10n/generated/Search.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Smart.h"
#include "l10n/generated/Today.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtGui/QShortcut>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <utility>

namespace today_view {

enum Page { loadingPage, listPage };

// The analytics question's sheet: its first height.
constexpr int consentSheetHeight = 400;

// What one turn spends building the column's sections after the first frame:
// their first layout and drawing, on the turn after, take about three times
// their making, and a turn is to stay within a frame.
constexpr std::chrono::milliseconds sectionsTurnBudget{2};
// How long after the first frame the sections are built so.
constexpr qint64 sectionsInTurnsMs = 3000;

QToolButton* toolButton(const QString& objectName, const QString& symbol, const QString& label, QWidget* parent)
{
    QToolButton* button = ScreenToolButton::make(objectName, symbol, parent);
    button->setAccessibleName(label);
    button->setToolTip(label);
    return button;
}

QHash<QString, QString> spaceNames(const QList<Space>& spaces)
{
    QHash<QString, QString> names;
    for (const Space& space : spaces)
        names.insert(space.id, TodayRules::spaceName(spaces, space.id).value_or(QString()));
    return names;
}

// The first-task guide shows or hides itself by its own rules.
void placeFirstTaskGuide(TodaySlots& slots, TodayModel& model, QWidget* parent, QWidget* screen)
{
    AppData& data = model.data();
    const bool eligible = data.isLocal() || data.reentrySteps().contains(QStringLiteral("item"));
    const bool hasItems = model.hasAnyTasks() || model.hasListed() || model.undated().count > 0;
    auto* guide = slots.place<std::pair<bool, bool>, FirstTaskGuide>(
        QStringLiteral("firstTaskGuide"), {eligible, hasItems},
        [&data, eligible, hasItems, parent] {
            return new FirstTaskGuide(data.userId(), eligible, hasItems, nullptr, data.clock(), UserDefaults::standard(),
                                      parent);
        },
        [](FirstTaskGuide& card, const std::pair<bool, bool>& value) {
            card.setEligible(value.first);
            card.setHasItems(value.second);
        });
    if (!guide)
        return;
    // With less motion, the desktop's reduced motion or power saving, the
    // card shows in place rather than sliding in; set before the hints,
    // which may show it.
    guide->setCalm(CalmMotionRoot::calmFor(data.preferences()));
    guide->setHints(HintsModel::of(screen));
}

}  // namespace today_view

TodayView::TodayView(AppData& data, QWidget* parent) : Screen(parent), model_(new TodayModel(data, Calendar::current(), this))
{
    build();
}

TodayView::~TodayView() = default;

TodayView::TodayView(TodayModel& model, QWidget* parent) : Screen(parent), model_(&model)
{
    build();
}

void TodayView::build()
{
    setObjectName(QStringLiteral("today"));
    TrackScreen::attach(this, QStringLiteral("/today"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, int(Theme::Space::s), 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(buildTitleRow());

    content_ = new QStackedWidget(this);
    auto* loading = ProgressSpinner::centred(content_, 28);
    loading->setObjectName(QStringLiteral("today.loading"));
    content_->addWidget(loading);
    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("today.list"));
    // Tab goes through the cards' controls, never to the frame around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = scroll;
    column_ = new QWidget;
    column_->setObjectName(QStringLiteral("today.column"));
    auto* column = new QVBoxLayout(column_);
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, 0, pad, pad);
    column->setSpacing(int(Theme::Space::m));
    column->addStretch(1);
    slots_ = std::make_unique<TodaySlots>(column);
    RiseWindow::install(column_, &model_->data().clock());
    scroll->setWidget(column_);
    // A card or hint that comes or goes above the row under the pointer
    // does not move that row: a quick second click lands where it aimed.
    auto* anchor = new PointerAnchor(scroll);
    // Wide, the world card stands beside the day's column.
    auto* page = new QWidget(content_);
    page->setObjectName(QStringLiteral("today.page"));
    page_ = page;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::xl));
    worldSide_ = new QWidget(page);
    worldSide_->setObjectName(QStringLiteral("today.worldSide"));
    auto* sideColumn = new QVBoxLayout(worldSide_);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setAlignment(Qt::AlignTop);
    worldSide_->hide();
    row->addWidget(worldSide_, 0, Qt::AlignTop);
    row->addWidget(scroll, 1);
    pageLayout_ = std::make_unique<TodayPageLayout>(row, scroll, anchor);
    content_->addWidget(page);
    // Off line, the capsule over the day says so and syncs on a click.
    layout->addWidget(new SyncStatusHeader(content_, model_->data()), 1);
    // The desktop's form of pulling the page down. Under the list the
    // Refresh key syncs and reads the day, the guide and the people again;
    // beside the world the key runs the sync alone.
    auto* refreshKey = new QShortcut(RefreshKey::sequence(), this);
    refreshKey->setObjectName(QStringLiteral("today.refresh"));
    connect(refreshKey, &QShortcut::activated, model_, [model = QPointer<TodayModel>(model_)] {
        if (!model)
            return;
        if (!TodayBoardSlot::shown(*model))
            model->refreshList();
        else if (model->items())
            model->items()->refresh();
    });

    // While the AI card has nothing to say, the service's discovery hint
    // for Today takes its place.
    aiLost_ = new AiLostCard(AiSettingsEnvironment::of(model_->data(), nullptr), buildDiscovery(), this);
    aiLost_->setWanted(false);
    bindSheets();
    connect(model_, &TodayModel::changed, this, &TodayView::scheduleRefresh);
    connect(model_, &TodayModel::modelsReady, this, [this] {
        connect(model_->items(), &ItemsModel::mineOnlyChanged, this, &TodayView::scheduleRefresh);
        connect(model_->items(), &ItemsModel::pendingChanged, this, &TodayView::scheduleRefresh);
        connect(model_->timeline(), &TodayTimelineModel::built, this, [this] {
            if (std::exchange(refreshAwaitsTimeline_, false))
                scheduleRefresh();
        });
        scheduleRefresh();
    });
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, [this] {
        slots_->forget();
        scheduleRefresh();
    });
    // The pixel world switched in the settings swaps the layout at once,
    // and so does the world on Today.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &TodayView::scheduleRefresh);
    if (AppPreferences* preferences = model_->data().preferences()) {
        connect(preferences, &AppPreferences::behaviorChanged, this, [this, preferences] {
            const bool on = preferences->behaviorEnabled(QStringLiteral("worldOnToday"));
            if (std::exchange(worldOnToday_, on) != on)
                scheduleRefresh();
        });
        worldOnToday_ = preferences->behaviorEnabled(QStringLiteral("worldOnToday"));
    }
    refresh();
}

QWidget* TodayView::buildTitleRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("today.titleRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::s), 0);
    layout->setSpacing(int(Theme::Space::xs));
    title_ = new ElidedLabel(L10n::Today::title(), row);
    title_->setObjectName(QStringLiteral("today.title"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    layout->addWidget(title_);
    auto* quests = new DailiesBar([this] { model_->setShowsDailies(true); }, row);
    quests->setObjectName(QStringLiteral("today.dailies"));
    quests->setDailies(model_->dailies());
    connect(model_, &TodayModel::changed, quests, [this, quests] { quests->setDailies(model_->dailies()); });
    layout->addWidget(quests);
    layout->addStretch(1);
    // The brain dump is a click away on every day, not only on an empty one.
    layout->addWidget(DumpCard::toolButton(model_->data().router(), QStringLiteral("today.toolbar.dump"), row));
    auto* profile = today_view::toolButton(QStringLiteral("today.profile"), QStringLiteral("person.circle"),
                                           L10n::Settings::profile(), row);
    connect(profile, &QToolButton::clicked, model_, &TodayModel::showSettings);
    layout->addWidget(profile);
    layout->addWidget(new EnergyChip(row));
    auto* search = today_view::toolButton(QStringLiteral("today.search"), QStringLiteral("magnifyingglass"),
                                          L10n::Search::title(), row);
    connect(search, &QToolButton::clicked, model_, &TodayModel::showSearch);
    layout->addWidget(search);
    return row;
}

// The sheets of the screen; the member sheet belongs to a screen of its own
// and shows as such.
void TodayView::bindSheets()
{
    TodayModel& model = *model_;
    auto* status = new SheetHost(this);
    status->setObjectName(QStringLiteral("today.sheet.status"));
    status->bind(
        &model, &TodayModel::changed, [&model] { return model.showsStatus() ? QStringLiteral("status") : QString(); },
        [this, &model]() -> QWidget* {
            const QPointer<TodayModel> owner(&model);
            const std::optional<AuthUser> user = session_ ? session_->user() : std::nullopt;
            return new StatusSheet(model.data().client(), user ? user->avatar : std::nullopt, model.spaces(),
                                   [owner](const PresenceState& saved) {
                                       if (owner)
                                           owner->setPresence(saved);
                                   });
        },
        [&model] { model.setShowsStatus(false); });
    auto* person = new SheetHost(this);
    person->setObjectName(QStringLiteral("today.sheet.person"));
    person->bind(
        &model, &TodayModel::changed,
        [&model] { return model.openedPerson() ? QStringLiteral("person-") + model.openedPerson()->userId : QString(); },
        [person, &model]() -> QWidget* {
            if (!model.openedPerson())
                return nullptr;
            const QPointer<AppData> data(&model.data());
            return NativeLayout::sheetFrame(new MemberTasksSheet(model.data(), *model.openedPerson(), QString(),
                                                                 [data](const Item& item) {
                                                                     if (data)
                                                                         data->router().open(Route::item(item.id));
                                                                 }),
                                            520, 560);
        },
        [&model] { model.setOpenedPerson(std::nullopt); });
    auto* quests = new SheetHost(this);
    quests->setObjectName(QStringLiteral("today.sheet.dailies"));
    quests->bind(
        &model, &TodayModel::changed, [&model] { return model.showsDailies() ? QStringLiteral("dailies") : QString(); },
        [this, &model]() -> QWidget* {
            QPointer<TodayModel> owner(&model);
            QPointer<EnergyModel> energy(energy_);
            const auto unlockLine = [&model, energy]() -> QWidget* {
                return energy ? new NextUnlockLine(model.data(), *energy) : nullptr;
            };
            return new DailiesSheet(
                model.data().client(), model.dailies(),
                [owner](const Dailies& dailies) {
                    if (owner)
                        owner->setDailies(dailies);
                },
                unlockLine);
        },
        [&model] { model.setShowsDailies(false); });
    // The open sheet shows what the screen holds: a claim turns to taken
    // once the list it handed back is stored here.
    connect(&model, &TodayModel::changed, quests, [quests, &model] {
        if (auto* sheet = quests->dialog() ? quests->dialog()->findChild<DailiesSheet*>() : nullptr) {
            if (sheet->dailies() != model.dailies())
                sheet->setDailies(model.dailies());
        }
    });
    auto* guide = new SheetHost(this);
    guide->setObjectName(QStringLiteral("today.sheet.guide"));
    guide->bind(
        &model, &TodayModel::changed, [&model] { return model.showsGuide() ? QStringLiteral("guide") : QString(); },
        [this, &model, guide]() -> QWidget* {
            const QPointer<TodayModel> owner(&model);
            const QPointer<EnergyModel> energy(energy_);
            auto* sheetModel = new GuideSheetModel(model.data(), model.guideState(), model.dailies(),
                                                   [owner](const std::optional<GuideState>& state, const std::optional<Dailies>& dailies) {
                                                       if (!owner)
                                                           return;
                                                       owner->setGuideState(state);
                                                       if (dailies)
                                                           owner->setDailies(*dailies);
                                                   });
            return NativeLayout::sheetFrame(new GuideSheet(
                sheetModel, [guide] { SheetHost::dismissSheet(guide->dialog()); },
                [&model, energy]() -> QWidget* { return energy ? new NextUnlockLine(model.data(), *energy) : nullptr; }));
        },
        [&model] { model.setShowsGuide(false); });
    // Closed, the quests and the guide are read afresh.
    guide->setOnDismiss([owner = QPointer<TodayModel>(&model)](const QString&) {
        if (owner)
            owner->loadDailies();
    });
    auto* consent = new SheetHost(this);
    consent->setObjectName(QStringLiteral("today.sheet.analytics"));
    const auto identity = [&model] { return model.showsAnalyticsChoice() ? QStringLiteral("analytics") : QString(); };
    const SheetHost::Builder build = [&model]() -> QWidget* {
        AppPreferences* preferences = model.data().preferences();
        // About as tall as the question needs; what does not fit scrolls
        // above the choice pinned under it.
        return preferences ? NativeLayout::sheetFrame(new AnalyticsConsentView(*preferences), NativeLayout::sheetIdealWidth,
                                                      today_view::consentSheetHeight)
                           : nullptr;
    };
    // Closed only by a choice: a sheet the user closes comes back, unless
    // its window went with it (Quit closes every window), which the question
    // does not hold open.
    consent->bind(&model, &TodayModel::changed, identity, build, [this, consent, identity, build] {
        QTimer::singleShot(0, consent, [this, consent, identity, build] {
            if (window()->isVisible())
                consent->present(identity(), build);
        });
    });
}

QWidget* TodayView::buildDiscovery()
{
    AppData& data = model_->data();
    energyHistory_ = new SheetHost(this);
    energyHistory_->setObjectName(QStringLiteral("today.sheet.energyHistory"));
    using Hint = DiscoveryCard::Hint;
    const QPointer<AppData> held(&data);
    QHash<QString, DiscoveryCard::Action> actions{
        {QStringLiteral("energy"), [this](const Hint&) { showEnergyHistory(); }},
        {QStringLiteral("calendar"), [held](const Hint&) {
             if (held)
                 held->router().setTab(AppTab::calendar);
         }},
        {QStringLiteral("family"), [held](const Hint&) {
             if (held)
                 held->router().setTab(AppTab::spaces);
         }},
        {QStringLiteral("ai"), [this](const Hint&) { aiLost_->model().setShowsOther(true); }},
    };
    return new DiscoveryCard(data, QStringLiteral("today"), std::move(actions));
}

void TodayView::showEnergyHistory()
{
    energyHistory_->present(QStringLiteral("energyHistory"), [this]() -> QWidget* {
        return EnergyHistoryView::sheet(model_->data(), energy_, [host = QPointer<SheetHost>(energyHistory_)] {
            if (host)
                host->present(QString(), {});
        });
    });
}

void TodayView::setEnergy(EnergyModel& energy)
{
    if (nextUnlock_)
        return;
    energy_ = &energy;
    aiLost_->setEnergy(&energy);
    nextUnlock_ = new NextUnlockSource(model_->data(), energy, this);
    connect(nextUnlock_, &NextUnlockSource::changed, this, &TodayView::scheduleRefresh);
    if (isVisible())
        nextUnlock_->start();
}

void TodayView::findEnergy()
{
    for (QWidget* at = parentWidget(); at && !nextUnlock_; at = at->parentWidget()) {
        if (auto* main = qobject_cast<MainTabView*>(at)) {
            session_ = &main->model().session();
            aiLost_->setSession(session_);
            setEnergy(main->model().energy());
        }
    }
}

void TodayView::appear()
{
    followPromptReadiness();
    findEnergy();
    // The window's hints and session are known from now on.
    scheduleRefresh();
    if (nextUnlock_)
        nextUnlock_->start();
    model_->appear();
}

void TodayView::disappear()
{
    model_->disappear();
}

void TodayView::followPromptReadiness()
{
    for (QWidget* at = parentWidget(); at; at = at->parentWidget()) {
        if (auto* root = qobject_cast<RootView*>(at)) {
            connect(root, &RootView::analyticsPromptReadyChanged, model_, &TodayModel::setAnalyticsPromptReady,
                    Qt::UniqueConnection);
            model_->setAnalyticsPromptReady(root->analyticsPromptReady());
            return;
        }
    }
}

void TodayView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        title_->setText(L10n::Today::title());
        slots_->forget();
        scheduleRefresh();
    }
}

void TodayView::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    if (TodayWorldSlot::wide(*model_, width()) != worldWide_)
        scheduleRefresh();
}

// Changes come in bursts (a store change moves several fields): the list is
// laid out once per turn of the event loop, never from inside a click on it.
void TodayView::scheduleRefresh()
{
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    // While the column is built in turns, so is what changes it: each pass
    // has a turn of its own, and the sections it made show and paint before
    // the next one.
    if (sectionsInTurns())
        OneATurn::run(this, [this] { refreshQueued(); });
    else
        QTimer::singleShot(0, this, [this] { refreshQueued(); });
}

bool TodayView::sectionsInTurns() const
{
    return sectionsInTurns_.isValid() && !sectionsInTurns_.hasExpired(today_view::sectionsInTurnsMs);
}

void TodayView::refreshQueued()
{
    refreshQueued_ = false;
    // The rows of a long day built on the worker come in a moment (a
    // change of the store starts that build in the same turn as it hands
    // the list over): the list waits for them, and is laid out once with
    // what changed meanwhile.
    if (const TodayTimelineModel* timeline = model_->timeline(); timeline && timeline->isBuilding()) {
        refreshAwaitsTimeline_ = true;
        return;
    }
    refreshAwaitsTimeline_ = false;
    refresh();
}

void TodayView::refreshNow()
{
    refreshQueued_ = false;
    refresh();
}

void TodayView::refresh()
{
    // The list waits for the whole list behind its progress; the board
    // shows at once, its lists filling in as the list comes.
    const bool loading = !model_->items() || (model_->isLoading() && !TodayBoardSlot::shown(*model_));
    content_->setCurrentIndex(loading ? today_view::loadingPage : today_view::listPage);
    pageLayout_->apply(TodayPageLayout::formFor(*model_, width()));
    boardSpring_.follow(*model_, page_);
    if (loading || sectionsWaitForFirstFrame())
        return;
    firstSectionsInTurns();
    // Built after the first frame, the sections come a few a turn, so that
    // the window answers in between; so do those that the start's later
    // reads bring (the whole list, the day) while it settles.
    const bool inTurns = sectionsInTurns();
    slots_->begin(inTurns ? today_view::sectionsTurnBudget : std::chrono::milliseconds(0));
    fillList(column_);
    slots_->end();
    riseNewSections();
    if (!slots_->complete())
        scheduleRefresh();
    else if (!inTurns)
        sectionsInTurns_.invalidate();
}

// Every section of the column rises in from nothing, so the window's first
// frame would show none of them: they are built on the turn after it, and
// that frame comes sooner. Only a world card that stands beside the column,
// where nothing rises, is placed for it; in the column it rises with the
// sections and is built with them. Without motion the sections show at once
// and are built for the first frame.
bool TodayView::sectionsWaitForFirstFrame()
{
    // Once asked for, the turn after the frame builds them, in turns: a
    // change that comes before it (the reads the start held) waits too.
    if (!sectionsAfterFirstFrame_ && (!AfterFirstPaint::isWaiting() || Motion::reduceMotion()))
        return false;
    if (!std::exchange(sectionsAfterFirstFrame_, true))
        AfterFirstPaint::next(this, [this] {
            sectionsAfterFirstFrame_ = false;
            sectionsInTurns_.start();
            refresh();
        });
    slots_->begin();
    if (TodayWorldSlot::wide(*model_, width()))
        placeWorld(column_);
    else
        worldWide_ = false;
    slots_->end();
    riseNewSections();
    return true;
}

// A screen that comes once the start's first frame is up (the start showed
// its progress first) builds its first sections a few a turn as well, as
// they would come after that frame: a long day's sections would otherwise
// hold the window until all of them were built, before any showed.
void TodayView::firstSectionsInTurns()
{
    if (std::exchange(sectionsBuilt_, true))
        return;
    if (AfterFirstPaint::hasPainted() && !Motion::reduceMotion() && !sectionsInTurns_.isValid())
        sectionsInTurns_.start();
}

// The world card: in the column, or beside it while the screen is wide.
void TodayView::placeWorld(QWidget* parent)
{
    const std::optional<AuthUser> user = session_ ? session_->user() : std::nullopt;
    worldWide_ = TodayWorldSlot::wide(*model_, width());
    TodayWorldSlot::place(*slots_, *model_, parent, worldSide_, width(), user ? user->name : std::nullopt);
}

// Sections new to the column rise into place while the screen has just
// come on; those that already draw through an effect of their own do not.
// A run of due rows rises row by row instead, each by its place in the run,
// so that no row moves with its section as well.
void TodayView::riseNewSections()
{
    QLayout* column = column_->layout();
    for (int at = 0; at < column->count(); ++at) {
        QWidget* section = column->itemAt(at)->widget();
        if (auto* rows = qobject_cast<TodayItemsSection*>(section))
            RiseRows::install(rows->list(), &model_->data().clock());
        else if (section && !section->graphicsEffect() && !section->findChild<RiseIn*>(QString(), Qt::FindDirectChildrenOnly))
            RiseIn::apply(section, at);
    }
}

// Each section is a slot of the column: a change builds again only the
// sections whose values it changed, and item rows change in place.
void TodayView::fillList(QWidget* parent)
{
    using ItemsInputs = TodayItemsSection::Inputs;
    TodayModel& model = *model_;
    placeWorld(parent);
    const TodayTimeline::Line line = model.dayLine();
    // While the pixel world shows, the board's sections follow its chips.
    if (TodayBoardSlot::shown(model)) {
        fillBoardHead(line, parent);
        return;
    }
    today_view::placeFirstTaskGuide(*slots_, model, parent, this);
    // The list shows no AI card: the screen's one card keeps its slot,
    // hidden, so that the slot does not take it away with it.
    placeAiLost(false);
    placeStatusSection(parent);

    const std::optional<QString> me = model.data().userId();
    const auto open = [&model](const Item& item) { model.openRoute(Route::item(item.id)); };
    const auto toggle = [items = model.items()](const Item& item) { items->toggleDone(item); };
    ItemsInputs rows = itemRows();
    placeUnscheduled(rows, parent);

    if (!line.isEmpty()) {
        // The whole day: the section makes the rows as they come into view.
        const TodayTimelineSection::Inputs inputs{line, model.spaces(), model.lineItemIds(line), model.now(),
                                                  model.showsPast()};
        slots_->place<TodayTimelineSection::Inputs, TodayTimelineSection>(
            QStringLiteral("timeline"), inputs,
            [&model, inputs, parent] {
                TodayTimelineSection::Actions actions{[&model](const Route& route) { model.openRoute(route); },
                                                      [&model] { model.openCalendar(); },
                                                      [&model](bool shows) { model.setShowsPast(shows); }};
                return new TodayTimelineSection(inputs, std::move(actions), parent);
            },
            [](TodayTimelineSection& section, const TodayTimelineSection::Inputs& value) { section.setInputs(value); });
    }

    const std::pair<DueGroup, QString> groups[] = {{DueGroup::overdue, L10n::DueGroup::overdue()},
                                                   {DueGroup::today, L10n::DueGroup::today()},
                                                   {DueGroup::later, L10n::DueGroup::later()}};
    for (const auto& [group, title] : groups) {
        const QString name = QStringLiteral("today.due.") + DueGroup(group).rawValue();
        // Every item of the group: a long list is handed over as far as
        // its section reaches, and the section asks for more as it scrolls.
        TodayModel::DueRows due = model.dueRows(group, line, boardRows(name));
        if (due.count == 0)
            continue;
        rows.items = std::move(due.first);
        rows.hidden = due.count - rows.items.size();
        slots_->place<QString, QWidget>(name + QStringLiteral(".title"), title, [title, parent] {
            return TodaySectionParts::header(title, parent);
        });
        slots_->place<ItemsInputs, TodayItemsSection>(
            name, rows,
            [&, name, parent] {
                return new TodayItemsSection(name, rows, toggle, open, parent,
                                             [this, name](qsizetype wanted) { reveal(name, wanted); });
            },
            [](TodayItemsSection& section, const ItemsInputs& value) { section.setInputs(value); });
    }
    if (model.undated().count == 0 && !model.hasDueBeforeLimit()) {
        slots_->place<int, QWidget>(QStringLiteral("empty"), 0, [parent] {
            QLabel* empty = TodaySectionParts::text(L10n::Today::empty(), TypeScale::Style::body, Theme::textMuted(), parent);
            empty->setObjectName(QStringLiteral("today.empty"));
            return empty;
        });
    }
    placeHabitsAndMoney(parent);

    if (!model.around().isEmpty()) {
        slots_->place<QList<MemberPresence>, QWidget>(QStringLiteral("people"), model.around(), [&model, parent] {
            return new TodayPeopleSection(
                model.around(), [&model](const MemberPresence& person) { model.setOpenedPerson(person); }, parent);
        });
    }
    const TodayActivitySection::Inputs activity{model.activity(), model.circles(), model.spaces(), me,
                                                model.showsAllActivity(), std::nullopt};
    slots_->place<TodayActivitySection::Inputs, TodayActivitySection>(
        QStringLiteral("activity"), activity,
        [&model, activity, parent] {
            return new TodayActivitySection(
                activity, [&model](const Route& route) { model.openRoute(route); },
                [&model](bool shows) { model.setShowsAllActivity(shows); }, parent);
        },
        [](TodayActivitySection& section, const TodayActivitySection::Inputs& value) { section.setInputs(value); });
}

// The board's cards above its chips, the chips and the ask bar, the voice
// inbox line and the first-task guide; then the board's lists.
void TodayView::fillBoardHead(const TodayTimeline::Line& line, QWidget* parent)
{
    TodayModel& model = *model_;
    placeGuestKeep(parent);
    // The card slot is made once and outlives every refresh; the card shows
    // or hides itself. It gives way to the guest keep card.
    if (!model.awaitsFirstItem() && !keepShown_)
        slots_->place<int, QWidget>(QStringLiteral("card"), 0, [&model, parent] { return new ReentryCard(model.data(), parent); });
    placeGuestFamily(parent);
    placeAiLost(showsAiLostSlot());
    placeFreeNow(parent);
    const std::optional<QString> unlockIsland = NextUnlockStrip::island(model.spaces(), model.islandFilter());
    if (nextUnlock_ && !model.awaitsFirstItem() && !model.data().isLocal() && unlockIsland
        && canStyle(*unlockIsland)) {
        // The strip opens the island editor in its shop.
        slots_->place<QString, QWidget>(QStringLiteral("unlock"), *unlockIsland, [this, &model, parent, id = *unlockIsland] {
            return new NextUnlockStrip(*nextUnlock_, [this, &model, id] {
                for (const Space& space : model.spaces())
                    if (space.id == id)
                        TodayWorldSlot::openIslandEditor(model, *this, space, true);
            }, parent);
        });
    }
    const TodayBoardLists lists = model.boardLists(
        line, std::max(boardRows(TodayBoardSections::dayList), boardRows(TodayBoardSections::laterList)));
    // A day with nothing planned invites a brain dump.
    if (lists.showsEmpty)
        slots_->place<int, QWidget>(QStringLiteral("dump"), 0,
                                    [&model, parent] { return DumpCard::make(model.data().router(), parent); });
    TodayBoardSlot::place(*slots_, model, parent);
    // Spoken captures waiting in the voice inbox show right after the board's
    // ask bar, above the day's tasks.
    slots_->place<int, QWidget>(QStringLiteral("voice"), 0,
                                [&model, parent] { return new VoiceInboxInline(model.data(), parent); });
    today_view::placeFirstTaskGuide(*slots_, model, parent, this);
    fillBoard(lists, parent);
}

// The AI card is made once by the screen; its slot only shows or hides it.
void TodayView::placeAiLost(bool shows)
{
    slots_->place<bool, AiLostCard>(
        QStringLiteral("aiLost"), shows,
        [this, shows] {
            aiLost_->setWanted(shows);
            return aiLost_;
        },
        [](AiLostCard& card, const bool& wanted) { card.setWanted(wanted); });
}

// Who of the circles is free now, beside the line into the chats. The row
// is built once: a change of the circles reaches the free-now line in
// place, and the chats' line asks its count only when the chats change.
void TodayView::placeFreeNow(QWidget* parent)
{
    TodayModel& model = *model_;
    if (model.data().isLocal())
        return;
    slots_->place<QList<FamilyCircle>, QWidget>(
        QStringLiteral("freeNow"), model.circles(),
        [&model, parent] {
            auto* row = new QWidget(parent);
            row->setObjectName(QStringLiteral("today.freeNow"));
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(int(Theme::Space::l));
            // The row starts at the board's leading edge, both lines centred
            // on one another; the chats' line keeps its own width.
            layout->addWidget(new FreeNowLine(model.data().client(), model.data().userId(), model.circles(), row),
                              0, Qt::AlignVCenter);
            auto* talk = new TalkEntryLine(model.data(), row);
            talk->setSizePolicy(QSizePolicy::Fixed, talk->sizePolicy().verticalPolicy());
            layout->addWidget(talk, 0, Qt::AlignVCenter);
            layout->addStretch(1);
            return row;
        },
        [](QWidget& row, const QList<FamilyCircle>& circles) {
            if (auto* line = row.findChild<FreeNowLine*>())
                line->setCircles(circles);
        });
}

// The unscheduled tasks are counted, not listed: the newest few come with
// the count.
void TodayView::placeUnscheduled(TodayItemsSection::Inputs rows, QWidget* parent)
{
    using ItemsInputs = TodayItemsSection::Inputs;
    TodayModel& model = *model_;
    const UndatedItems::Summary& unscheduled = model.undated();
    if (unscheduled.count == 0)
        return;
    const auto open = [&model](const Item& item) { model.openRoute(Route::item(item.id)); };
    const auto toggle = [items = model.items()](const Item& item) { items->toggleDone(item); };
    rows.items = unscheduled.newest;
    const QString title = TodayRules::joinFacts({L10n::Smart::unscheduled(), QString::number(unscheduled.count)});
    slots_->place<std::pair<QString, ItemsInputs>, QWidget>(
        QStringLiteral("unscheduled"), {title, rows},
        [&, parent] { return buildUnscheduled(title, rows, toggle, open, parent); },
        [](QWidget& section, const std::pair<QString, ItemsInputs>& value) {
            section.findChild<QLabel*>(QStringLiteral("today.unscheduled.title"))->setText(value.first);
            section.findChild<TodayItemsSection*>()->setInputs(value.second);
        });
}

// What every item row of the screen is made with; the items go per section.
TodayItemsSection::Inputs TodayView::itemRows() const
{
    TodayModel& model = *model_;
    // To the minute the rows' times are told in: a redraw within it (a
    // check) finds the rows as they were made and makes none again.
    const QDateTime now = model.data().clock().now();
    const QDateTime minute = now.addMSecs(-(now.toMSecsSinceEpoch() % 60000));
    return {{}, model.items()->pending(), today_view::spaceNames(model.spaces()), minute, &model.data()};
}

qsizetype TodayView::boardRows(const QString& list) const
{
    return dueRows_.value(list, TodayRules::dueRowsPage);
}

void TodayView::reveal(const QString& list, qsizetype rows)
{
    if (rows <= boardRows(list))
        return;
    dueRows_[list] = int(rows);
    scheduleRefresh();
}

// The board's sections below its ask bar: the unscheduled tasks, the day,
// the habits and money cards, the people and what was completed today on
// the island chosen.
void TodayView::fillBoard(const TodayBoardLists& lists, QWidget* parent)
{
    TodayModel& model = *model_;
    TodayBoardSections::placeUnscheduled(*slots_, model, itemRows(), parent);
    const TodayBoardSections::Paging paging{[this](const QString& list) { return boardRows(list); },
                                            [this](const QString& list, qsizetype rows) { reveal(list, rows); }};
    TodayBoardSections::place(*slots_, model, lists, itemRows(), paging, parent);
    placeHabitsAndMoney(parent);
    const std::optional<AuthUser> user = session_ ? session_->user() : std::nullopt;
    const std::tuple<PresenceState, std::optional<AvatarTraits>, QList<MemberPresence>> people{
        model.presence(), user ? user->avatar : std::nullopt, model.around()};
    slots_->place<decltype(people), QWidget>(QStringLiteral("boardPeople"), people, [&model, people, parent] {
        const TodayPeopleSection::Own own{std::get<0>(people), std::get<1>(people), [&model] { model.setShowsStatus(true); }};
        return new TodayPeopleSection(
            L10n::Islands::Today::people(), own, std::get<2>(people),
            [&model](const MemberPresence& person) { model.setOpenedPerson(person); }, parent);
    });
    // What was completed today, on the island chosen; nothing completed
    // there: no section at all.
    if (TodayRules::activityGroups(model.activity(), model.islandFilter()).isEmpty())
        return;
    const TodayActivitySection::Inputs done{model.activity(), model.circles(), model.spaces(), model.data().userId(),
                                            model.showsAllActivity(), model.islandFilter()};
    slots_->place<TodayActivitySection::Inputs, TodayActivitySection>(
        QStringLiteral("boardActivity"), done,
        [&model, done, parent] {
            return new TodayActivitySection(
                done, [&model](const Route& route) { model.openRoute(route); },
                [&model](bool shows) { model.setShowsAllActivity(shows); }, parent, TodayActivitySection::Form::board);
        },
        [](TodayActivitySection& section, const TodayActivitySection::Inputs& value) { section.setInputs(value); });
}

// The guest's keep card, which shows or hides itself by its own rules.
void TodayView::placeGuestKeep(QWidget* parent)
{
    TodayModel& model = *model_;
    AppData& data = model.data();
    if (!data.isLocal() || model.awaitsFirstItem())
        return;
    // The items model's own list (the cards do not mind its order): no copy
    // of every item for the cards to hold.
    const QList<Item> items = model.items()->stored();
    auto* keep = slots_->place<int, GuestKeepCard>(QStringLiteral("guestKeep"), 0, [this, &data, items, parent] {
        return new GuestKeepCard(
            items,
            [this](bool shown) {
                if (shown == keepShown_)
                    return;
                keepShown_ = shown;
                scheduleRefresh();
            },
            data, session_, UserDefaults::standard(), parent);
    });
    if (keep) {
        keep->setSession(session_);
        keep->setItems(items);
    }
}

// The guest's family card, after the re-entry card: it gives way to the
// keep card and to re-entry steps still pending.
void TodayView::placeGuestFamily(QWidget* parent)
{
    TodayModel& model = *model_;
    AppData& data = model.data();
    if (!data.isLocal() || model.awaitsFirstItem())
        return;
    const bool reentryQuiet = data.reentrySteps().isEmpty() || data.reentryHidden();
    if (keepShown_ || !reentryQuiet)
        return;
    const QList<Item> items = model.items()->stored();
    auto* family = slots_->place<int, GuestFamilyCard>(QStringLiteral("guestFamily"), 0, [&data, items, parent] {
        return new GuestFamilyCard(items, data, UserDefaults::standard(), parent);
    });
    if (family) {
        family->setItems(items);
        // The whole list holds the unscheduled ones too.
        family->setUnlistedCreated(model.listIn() ? QList<QDateTime>() : model.undated().created);
    }
}

QWidget* TodayView::buildUnscheduled(const QString& title, const TodayItemsSection::Inputs& rows,
                                     std::function<void(const Item&)> toggle, std::function<void(const Item&)> open,
                                     QWidget* parent)
{
    TodayModel& model = *model_;
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("today.unscheduled"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    QLabel* header = TodaySectionParts::header(title, section);
    header->setObjectName(QStringLiteral("today.unscheduled.title"));
    layout->addWidget(header);
    layout->addWidget(new TodayItemsSection(QStringLiteral("today.unscheduled.rows"), rows, std::move(toggle),
                                            std::move(open), section));
    layout->addWidget(TodaySectionParts::link(QStringLiteral("today.unscheduled.all"), L10n::Smart::unscheduled(),
                                              Theme::primary(), TypeScale::Style::subheadline,
                                              [&model] { model.openRoute(Route::smart(QStringLiteral("unscheduled"))); },
                                              section),
                      0, Qt::AlignLeft);
    return section;
}

// The shop the strip leads to is only for who may style the island.
bool TodayView::canStyle(const QString& spaceId) const
{
    const std::optional<QString> me
        = model_->data().userId().isEmpty() ? std::nullopt : std::optional<QString>(model_->data().userId());
    for (const Space& space : model_->spaces())
        if (space.id == spaceId)
            return IslandPermissions::canCustomizeIsland(space, model_->circles(), me);
    return false;
}

// Not before the first task, nor while the guest keep card or the re-entry
// card asks for steps.
bool TodayView::showsAiLostSlot() const
{
    const AppData& data = model_->data();
    return !model_->awaitsFirstItem() && !keepShown_ && (data.reentrySteps().isEmpty() || data.reentryHidden());
}

void TodayView::placeHabitsAndMoney(QWidget* parent)
{
    TodayModel& model = *model_;
    slots_->place<int, QWidget>(QStringLiteral("habits"), 0,
                                [&model, parent] { return new TodayHabitsCard(model.data(), parent); });
    // The money card shows or hides itself with finances.
    slots_->place<int, QWidget>(QStringLiteral("finance"), 0,
                                [&model, parent] { return new TodayFinanceCard(model.data(), parent); });
}

// The mine-only switch and the own status, with the user's figure when
// the account has an avatar.
void TodayView::placeStatusSection(QWidget* parent)
{
    const std::optional<AuthUser> user = session_ ? session_->user() : std::nullopt;
    const StatusInputs status{model_->items()->mineOnly(), model_->presence(), user ? user->avatar : std::nullopt};
    slots_->place<StatusInputs, QWidget>(QStringLiteral("status"), status,
                                         [this, status, parent] { return buildStatusSection(status, parent); });
}

QWidget* TodayView::buildStatusSection(const StatusInputs& inputs, QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    auto* mine = new QCheckBox(L10n::Today::mineOnly(), section);
    mine->setObjectName(QStringLiteral("today.mineOnly"));
    mine->setFont(TypeScale::font(TypeScale::Style::subheadline));
    ZazorStyle::setSwitch(mine);
    mine->setChecked(inputs.mineOnly);
    connect(mine, &QCheckBox::toggled, model_->items(), &ItemsModel::setMineOnly);
    layout->addWidget(mine);
    const TodayPeopleSection::Own own{inputs.presence, inputs.avatar, [model = model_] { model->setShowsStatus(true); }};
    QPushButton* status = TodayPeopleSection::ownRow(own, section);
    status->setObjectName(QStringLiteral("today.status"));
    // In line with the switch above it, not inset as in the board's card.
    const int pad = int(Theme::Space::xs);
    status->layout()->setContentsMargins(0, pad, 0, pad);
    status->setAccessibleName(L10n::Presence::title());
    layout->addWidget(status);
    return section;
}
