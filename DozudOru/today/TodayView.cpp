#include "DozudOru/root/layout/ScreenToolButton.h"
#include "DozudOru/today/TodayView.h"

#include "DozudOru/analytics/AnalyticsConsentView.h"
#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/habits/TodayHabitsCard.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/mainwindow/MainTabModel.h"
#include "DozudOru/mainwindow/MainTabView.h"
#include "DozudOru/mainwindow/PendingSheet.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/RootView.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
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
#include "DozudOru/today/TodayPeopleSection.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "DozudOru/today/TodayTimelineSection.h"
#include "DozudOru/voice/VoiceInboxInline.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/DueGroup.h"
#include "platform/clock/Clock.h"
#include "l10n/generated/Presence.h"
#include "l10n/generated/Search.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Smart.h"
#include "l10n/generated/Today.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace today_view {

enum Page { loadingPage, listPage };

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

}  // namespace today_view

TodayView::TodayView(AppData& data, QWidget* parent) : Screen(parent), model_(new TodayModel(data, Calendar::current(), this))
{
    build();
}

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
    // The line into the chats stays across refreshes of the list below, so
    // its count is asked only when the chats change.
    if (!model_->data().isLocal())
        layout->addWidget(new TalkEntryLine(model_->data(), this), 0, Qt::AlignHCenter);

    content_ = new QStackedWidget(this);
    auto* loading = ProgressSpinner::centred(content_, 28);
    loading->setObjectName(QStringLiteral("today.loading"));
    content_->addWidget(loading);
    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("today.list"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = scroll;
    content_->addWidget(scroll);
    layout->addWidget(content_, 1);

    bindSheets();
    connect(model_, &TodayModel::changed, this, &TodayView::scheduleRefresh);
    connect(model_, &TodayModel::modelsReady, this, [this] {
        connect(model_->items(), &ItemsModel::mineOnlyChanged, this, &TodayView::scheduleRefresh);
        connect(model_->items(), &ItemsModel::pendingChanged, this, &TodayView::scheduleRefresh);
        scheduleRefresh();
    });
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &TodayView::scheduleRefresh);
    refresh();
}

QWidget* TodayView::buildTitleRow()
{
    auto* row = new QWidget(this);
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
    auto* profile = today_view::toolButton(QStringLiteral("today.profile"), QStringLiteral("person.circle"),
                                           L10n::Settings::profile(), row);
    connect(profile, &QToolButton::clicked, model_, &TodayModel::showSettings);
    layout->addWidget(profile);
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
        [&model]() -> QWidget* {
            const QPointer<TodayModel> owner(&model);
            return new StatusSheet(model.data().client(), std::nullopt, model.spaces(),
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
            const QString name = model.openedPerson()->name.value_or(QStringLiteral(u"\u2014"));
            return PendingSheet::framed(QStringLiteral("today.person"), name, QStringLiteral("person"),
                                        [person] { SheetHost::dismissSheet(person->dialog()); });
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
    auto* consent = new SheetHost(this);
    consent->setObjectName(QStringLiteral("today.sheet.analytics"));
    const auto identity = [&model] { return model.showsAnalyticsChoice() ? QStringLiteral("analytics") : QString(); };
    const SheetHost::Builder build = [&model]() -> QWidget* {
        AppPreferences* preferences = model.data().preferences();
        return preferences ? NativeLayout::sheetFrame(new AnalyticsConsentView(*preferences)) : nullptr;
    };
    // Closed only by a choice: a sheet the user closes comes back.
    consent->bind(&model, &TodayModel::changed, identity, build, [consent, identity, build] {
        QTimer::singleShot(0, consent, [consent, identity, build] { consent->present(identity(), build); });
    });
}

void TodayView::setEnergy(EnergyModel& energy)
{
    if (nextUnlock_)
        return;
    energy_ = &energy;
    nextUnlock_ = new NextUnlockSource(model_->data(), energy, this);
    connect(nextUnlock_, &NextUnlockSource::changed, this, &TodayView::scheduleRefresh);
    if (isVisible())
        nextUnlock_->start();
}

void TodayView::findEnergy()
{
    for (QWidget* at = parentWidget(); at && !nextUnlock_; at = at->parentWidget()) {
        if (auto* main = qobject_cast<MainTabView*>(at))
            setEnergy(main->model().energy());
    }
}

void TodayView::appear()
{
    followPromptReadiness();
    findEnergy();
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
        scheduleRefresh();
    }
}

// Changes come in bursts (a store change moves several fields): the list is
// laid out once per turn of the event loop, never from inside a click on it.
void TodayView::scheduleRefresh()
{
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        refresh();
    });
}

void TodayView::refreshNow()
{
    refreshQueued_ = false;
    refresh();
}

void TodayView::refresh()
{
    const ItemsModel* items = model_->items();
    const bool loading = !items || items->isLoading();
    content_->setCurrentIndex(loading ? today_view::loadingPage : today_view::listPage);
    if (loading)
        return;
    auto* scroll = static_cast<QScrollArea*>(list_);
    const int position = scroll->verticalScrollBar() ? scroll->verticalScrollBar()->value() : 0;
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("today.column"));
    auto* layout = new QVBoxLayout(column);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, 0, pad, pad);
    layout->setSpacing(int(Theme::Space::m));
    fillList(layout, column);
    layout->addStretch(1);
    if (column_)
        column_->deleteLater();
    scroll->takeWidget();
    scroll->setWidget(column);
    column_ = column;
    scroll->verticalScrollBar()->setValue(position);
}

void TodayView::fillList(QVBoxLayout* column, QWidget* parent)
{
    TodayModel& model = *model_;
    if (!model.awaitsFirstItem())
        column->addWidget(new ReentryCard(model.data(), parent));
    const std::optional<QString> unlockIsland = NextUnlockStrip::island(model.spaces(), model.islandFilter());
    if (nextUnlock_ && !model.awaitsFirstItem() && !model.data().isLocal() && unlockIsland) {
        // The island editor's shop has no screen here: the strip opens the island.
        column->addWidget(new NextUnlockStrip(
            *nextUnlock_, [&model, id = *unlockIsland] { model.data().router().showWorld(id); }, parent));
    }
    column->addWidget(buildStatusSection(parent));
    // Spoken captures waiting in the voice inbox show above the day's tasks.
    column->addWidget(new VoiceInboxInline(model.data(), parent));
    column->addWidget(new TodayHabitsCard(model.data(), parent));

    const std::optional<QString> me = model.data().userId();
    const QList<Item> ordered = model.ordered();
    const QList<Item> unscheduled = TodayRules::unscheduledItems(ordered, model.islandFilter(), me);
    const auto open = [&model](const Item& item) { model.openRoute(Route::item(item.id)); };
    const auto toggle = [items = model.items()](const Item& item) { items->toggleDone(item); };
    TodayItemsSection::Inputs rows{{}, model.items()->pending(), today_view::spaceNames(model.spaces()),
                                   model.data().clock().now()};
    if (!unscheduled.isEmpty()) {
        auto* section = new QWidget(parent);
        section->setObjectName(QStringLiteral("today.unscheduled"));
        auto* layout = new QVBoxLayout(section);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(int(Theme::Space::xs));
        layout->addWidget(TodaySectionParts::header(
            TodayRules::joinFacts({L10n::Smart::unscheduled(), QString::number(unscheduled.size())}), section));
        rows.items = unscheduled.first(std::min<qsizetype>(unscheduled.size(), TodayRules::unscheduledRows));
        layout->addWidget(new TodayItemsSection(QStringLiteral("today.unscheduled.rows"), rows, toggle, open, section));
        layout->addWidget(TodaySectionParts::link(QStringLiteral("today.unscheduled.all"), L10n::Smart::unscheduled(),
                                                  Theme::primary(), TypeScale::Style::subheadline,
                                                  [&model] { model.openRoute(Route::smart(QStringLiteral("unscheduled"))); },
                                                  section),
                          0, Qt::AlignLeft);
        column->addWidget(section);
    }

    const TodayTimeline::Line line = model.dayLine();
    if (!line.now.isEmpty() || !line.next.isEmpty() || !line.past.isEmpty()) {
        TodayTimelineSection::Actions actions{[&model](const Route& route) { model.openRoute(route); },
                                              [&model] { model.openCalendar(); },
                                              [&model](bool shows) { model.setShowsPast(shows); }};
        column->addWidget(new TodayTimelineSection({line, model.spaces(), ordered, model.now(), model.showsPast()},
                                                   std::move(actions), parent));
    }

    const QDateTime now = model.data().clock().now();
    const Calendar& calendar = model.calendar();
    const std::pair<DueGroup, QString> groups[] = {{DueGroup::overdue, L10n::DueGroup::overdue()},
                                                   {DueGroup::today, L10n::DueGroup::today()},
                                                   {DueGroup::later, L10n::DueGroup::later()}};
    for (const auto& [group, title] : groups) {
        rows.items = TodayRules::dueSection(ordered, group, model.islandFilter(), line, model.spaces(), now, calendar);
        if (rows.items.isEmpty())
            continue;
        column->addWidget(TodaySectionParts::header(title, parent));
        column->addWidget(new TodayItemsSection(QStringLiteral("today.due.") + DueGroup(group).rawValue(), rows,
                                                toggle, open, parent));
    }
    const bool anyOnToday = std::any_of(ordered.begin(), ordered.end(), [&](const Item& item) {
        return ItemSchedule::isOnToday(item, now, calendar);
    });
    if (unscheduled.isEmpty() && !anyOnToday) {
        QLabel* empty = TodaySectionParts::text(L10n::Today::empty(), TypeScale::Style::body, Theme::textMuted(), parent);
        empty->setObjectName(QStringLiteral("today.empty"));
        column->addWidget(empty);
    }

    if (!model.around().isEmpty())
        column->addWidget(new TodayPeopleSection(
            model.around(), [&model](const MemberPresence& person) { model.setOpenedPerson(person); }, parent));
    column->addWidget(new TodayActivitySection(
        {model.activity(), model.circles(), model.spaces(), me, model.showsAllActivity()},
        [&model](const Route& route) { model.openRoute(route); },
        [&model](bool shows) { model.setShowsAllActivity(shows); }, parent));
}

QWidget* TodayView::buildStatusSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    auto* mine = new QCheckBox(L10n::Today::mineOnly(), section);
    mine->setObjectName(QStringLiteral("today.mineOnly"));
    mine->setFont(TypeScale::font(TypeScale::Style::subheadline));
    mine->setChecked(model_->items()->mineOnly());
    connect(mine, &QCheckBox::toggled, model_->items(), &ItemsModel::setMineOnly);
    layout->addWidget(mine);
    auto* status = TodaySectionParts::link(QStringLiteral("today.status"), TodayRules::ownStatus(model_->presence().mode),
                                           Theme::text(), TypeScale::Style::subheadline,
                                           [model = model_] { model->setShowsStatus(true); }, section);
    status->setAccessibleName(L10n::Presence::title());
    status->setIcon(SymbolTable::icon(u"chevron.right", Theme::textMuted()));
    status->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(status, 0, Qt::AlignLeft);
    return section;
}
