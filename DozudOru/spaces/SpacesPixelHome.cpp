/*
 * Shows the islands either as a list or as a pixel world, two pages of one stack, with worldOpen_
 * choosing the page and pixelIndex_ the island by its position in the model's spaces. Changes to
 * the model's list, the router or the stored items lead to refresh(), which feeds only the page in
 * view. Requests from other screens arrive through the router and are followed by
 * openRequestedWorld(). The items are watched between show and hide, and the guide state read by
 * reloadGuide() decides what a press on the mascot does. Island edits are handed to the model as
 * sheets.
 */
#include "DozudOru/spaces/SpacesPixelHome.h"
#include "DozudOru/guest/GuideReload.h"
#include "DozudOru/world/PlaceSheetHost.h"
#include "DozudOru/world/interior/HouseInsideView.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/guest/GuideSheet.h"
#include "DozudOru/guest/GuideSheetModel.h"
#include "DozudOru/today/NextUnlockLine.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/islands/IslandDrawerRules.h"
#include "DozudOru/islands/IslandMenu.h"
#include "DozudOru/islands/IslandPermissions.h"
#include "DozudOru/islands/IslandWorldWithDrawer.h"
#include "DozudOru/islands/IslandsListView.h"
#include "DozudOru/islands/OverlayPill.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/GamesPage.h"
#include "DozudOru/mainwindow/GamesWebView.h"
#include "DozudOru/mainwindow/MainTabModel.h"
#include "DozudOru/mainwindow/MainTabView.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/KeyedTasks.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/TaskGuard.h"
#include "l10n/generated/Islands.h"
#include "store/LocalStore.h"

#include <QtCore/QEvent>
#include <QtCore/QJsonObject>
#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace spaces_pixel_home {

// Each action only asks the model to present a sheet. The model is captured by reference, so it
// has to outlive every menu built from these actions.
IslandMenuActions menuActions(SpacesModel& model)
{
    IslandMenuActions actions;
    actions.customize = [&model](const Space& space) { model.setSheet(SpacesSheet::customize(space)); };
    actions.rename = [&model](const Space& space) { model.setSheet(SpacesSheet::renameSpace(space)); };
    actions.people = [&model](const FamilyCircle& circle) { model.setSheet(SpacesSheet::circleSheet(circle)); };
    actions.archive = [&model](const Space& space) { model.setSheet(SpacesSheet::archiveSpace(space)); };
    return actions;
}

// A light pill with a symbol and a text, as a kit button.
PressButton* pill(const QString& symbol, const QString& text, const QFont& font, std::function<void()> action,
                  QWidget* parent)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::xs) + 2);
    auto* icon = new QLabel(content);
    // The symbol is drawn at the height of the label's font, so the two match in whatever text
    // style the caller passes.
    icon->setPixmap(SymbolTable::icon(symbol, Theme::text()).pixmap(QFontMetrics(font).height()));
    row->addWidget(icon);
    auto* label = new QLabel(text, content);
    label->setFont(font);
    row->addWidget(label);
    PressButton* button = pressButton(std::move(action), new OverlayPill(false, content), parent);
    // The focus ring takes the pill's own radius, so that it follows the rounded outline and not
    // the button's rectangle.
    button->setRingShape([](const QRectF& bounds) { return FocusRingOverlay::Outline{bounds, OverlayPill::radius}; });
    return button;
}

}  // namespace spaces_pixel_home

SpacesPixelHome::SpacesPixelHome(SpacesModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("spaces.pixel"));
    tasks_ = new KeyedTasks(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    // The application state has to exist when the screen is built: it is dereferenced here without
    // a test, while later methods check for null.
    AppData& data = *model.data();
    list_ = new IslandsListView(data, spaces_pixel_home::menuActions(model), stack_);
    connect(list_, &IslandsListView::openRequested, this, [this](const Space& space) { openIsland(space.id); });
    connect(list_, &IslandsListView::newRequested, &model, &SpacesModel::newSpace);
    connect(list_, &IslandsListView::gamesRequested, this, [this] {
        // Looked up by name at the time of the press, because the host is created only after this
        // connection is made.
        auto* host = findChild<SheetHost*>(QStringLiteral("spaces.pixel.games"));
        Session* session = nullptr;
        // The session belongs to the main tab view, so the parents are climbed until the nearest
        // one is found. A screen placed outside such a view opens no games.
        for (QWidget* at = parentWidget(); at && !session; at = at->parentWidget())
            if (auto* main = qobject_cast<MainTabView*>(at))
                session = &main->model().session();
        if (!host || !session)
            return;
        host->present(QStringLiteral("games"), [host, session]() -> QWidget* {
            return NativeLayout::sheetFrame(
                new GamesWebView(GamesPage::defaultPath, *session, [host] { SheetHost::dismissSheet(host->dialog()); }));
        });
    });
    (new SheetHost(this))->setObjectName(QStringLiteral("spaces.pixel.games"));
    // The order fixes the page numbers that refresh() uses: the list is 0 and the world is 1.
    stack_->addWidget(list_);
    stack_->addWidget(buildWorldPage());
    connect(&model, &SpacesModel::listChanged, this, [this] {
        // A requested island is looked for first, so that refresh() then works with the page and
        // index that request has set.
        openRequestedWorld();
        refresh();
    });
    connect(&data.router(), &AppRouter::changed, this, &SpacesPixelHome::followRouter);
    connect(&data, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        // The energy revision matters only to the guide, and a closed world has its guide read
        // when it opens.
        if (which == AppData::Revision::energy && worldOpen_)
            reloadGuide();
    });
    // Takes the present reset count as already seen; otherwise the first router change could be
    // mistaken for a new reset.
    seenReset_ = data.router().worldResetRevision();
    openRequestedWorld();
    refresh();
}

SpacesPixelHome::~SpacesPixelHome() = default;

QWidget* SpacesPixelHome::buildWorldPage()
{
    worldPage_ = new QWidget(stack_);
    // The stack sizes this page, so its resizes are caught by eventFilter(), which places the
    // world and the pills again.
    worldPage_->installEventFilter(this);
    AppData& data = *model_.data();
    IslandWorldWithDrawer::Actions actions;
    // A zone beside the house opens its place sheet, one of the screen's
    // sheets, the house its inside.
    actions.onArea = [this](const Space& space, const QString& area) {
        if (area == QLatin1String("house"))
            openHouse(space);
        else
            model_.setSheet(SpacesSheet::place(space, area));
    };
    actions.onOpen = [&data](const Item& item) { data.router().open(Route::item(item.id)); };
    // The world, the pills and the menu button have no common layout; resizeEvent() places them by
    // hand so that the controls can lie over the picture.
    world_ = new IslandWorldWithDrawer(data, std::move(actions), worldPage_);
    guide_ = new SheetHost(this);
    guide_->setObjectName(QStringLiteral("spaces.pixel.guide"));
    // What was done in the guide may change what the mascot offers, so the state is read again
    // once the sheet closes.
    guide_->setOnDismiss([this](const QString&) { reloadGuide(); });
    followGuide();
    connect(world_, &IslandWorldWithDrawer::currentChanged, this, [this](int current) {
        // Moving between islands inside the world is reported here; without it the circle pill and
        // the menu would stay with the island left behind.
        pixelIndex_ = current;
        refreshPills();
    });
    pills_ = new QWidget(worldPage_);
    auto* column = new QVBoxLayout(pills_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    back_ = spaces_pixel_home::pill(QStringLiteral("chevron.left"), L10n::Islands::List::back(),
                                    TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold),
                                    [this] { showList(); }, pills_);
    back_->setObjectName(QStringLiteral("islands.backToList"));
    column->addWidget(back_, 0, Qt::AlignLeft);
    return worldPage_;
}

// The mascot opens the guide unless the guide is switched off; the state
// the sheet loads decides it from then on.
void SpacesPixelHome::followGuide()
{
    // Only a state that was read and says disabled removes the handler. Before the first answer
    // guideState_ is empty, and the mascot opens the guide.
    if (guideState_ && !guideState_->enabled) {
        world_->setOnVovuvado({});
        return;
    }
    world_->setOnVovuvado([this] {
        const QPointer<SpacesPixelHome> self(this);
        guide_->present(QStringLiteral("guide"), [self]() -> QWidget* {
            // The sheet's content is built through a callback, so the screen and the application
            // state are tested again when it runs.
            if (!self || !self->model_.data())
                return nullptr;
            auto* model = new GuideSheetModel(*self->model_.data(), self->guideState_, self->dailies_,
                                              [self](const std::optional<GuideState>& state, const std::optional<Dailies>& dailies) {
                                                  if (!self)
                                                      return;
                                                  // The state is taken over as given, even when empty,
                                                  // while the quests are replaced only when the sheet
                                                  // has some. followGuide() then sets the handler
                                                  // again, since the sheet may have switched the guide
                                                  // off.
                                                  self->guideState_ = state;
                                                  if (dailies)
                                                      self->dailies_ = dailies;
                                                  self->followGuide();
                                              });
            // Counted after the checks above, so a press that can build no sheet is not recorded.
            AppAnalytics::track(QStringLiteral("guide:open"));
            AppData& data = *self->model_.data();
            return NativeLayout::sheetFrame(new GuideSheet(
                model,
                [self] {
                    if (self)
                        SheetHost::dismissSheet(self->guide_->dialog());
                },
                [&data]() -> QWidget* { return NextUnlockLine::withOwnBalance(data); }));
        });
    });
}

// The inside of the island's house, with that island's open items whatever
// their place; furnishing follows who may style the island.
void SpacesPixelHome::openHouse(const Space& space)
{
    AppData* data = model_.data();
    // An open house is recognised by its sheet host, a direct child with this name, so a second
    // press does not put another house over the first.
    if (!data || findChild<SheetHost*>(QStringLiteral("houseInside.sheet"), Qt::FindDirectChildrenOnly))
        return;
    const std::optional<QString> me = data->userId().isEmpty() ? std::nullopt : std::optional(data->userId());
    const QPointer<SpacesPixelHome> self(this);
    // The callbacks outlive this call, so they keep a copy of the id and not the reference to the
    // space.
    const QString id = space.id;
    HouseInsideView::present(
        this, *data, space,
        [self, id] { return self ? PlaceSheetHost::itemsOf(self->items_, id) : QList<Item>(); },
        IslandPermissions::canCustomizeIsland(space, model_.circles(), me),
        // The house closes before the item's card opens behind it.
        [self, data = QPointer<AppData>(data)](const Item& item) {
            if (self) {
                if (auto* house = self->findChild<SheetHost*>(QStringLiteral("houseInside.sheet"),
                                                              Qt::FindDirectChildrenOnly))
                    SheetHost::dismissSheet(house->dialog());
            }
            if (data)
                data->router().open(Route::item(item.id));
        },
        [self](const Space& saved) {
            if (self)
                self->model_.replaceSpace(saved);
        });
}

// The guide and the day's quests, read again while the world shows: they
// decide what the mascot does. A failure keeps what was read before.
void SpacesPixelHome::reloadGuide()
{
    AppData* data = model_.data();
    if (!data)
        return;
    // One key for all guide reads: opening the world, closing the guide and a change of energy can
    // follow closely, and only the newest read may set the state.
    tasks_->start(QStringLiteral("guide"), [this, client = model_.client()](TaskGuard guard) -> QCoro::Task<> {
        const GuideReload read = co_await GuideReload::fetch(client);
        if (!guard)
            co_return;
        // The two halves are taken separately. If the guide is read but the quests are not, the
        // new guide state is used and dailies_ keeps its earlier value.
        if (read.guide)
            guideState_ = read.guide;
        if (read.dailies)
            dailies_ = read.dailies;
        followGuide();
    });
}

void SpacesPixelHome::setItems(const QList<Item>& items)
{
    items_ = items;
    refresh();
    Q_EMIT itemsChanged();
}

void SpacesPixelHome::openIsland(const QString& spaceId)
{
    const QList<Space>& spaces = model_.spaces();
    const auto at = std::find_if(spaces.begin(), spaces.end(), [&](const Space& s) { return s.id == spaceId; });
    // With islands a, b and c, opening c gives index 2; an id no longer listed falls back to 0,
    // the first island.
    pixelIndex_ = at == spaces.end() ? 0 : int(at - spaces.begin());
    showWorld();
}

void SpacesPixelHome::showWorld()
{
    // Noted before the flag is set, so calling this with the world already open moves to another
    // island without counting a new opening.
    const bool coming = !worldOpen_;
    worldOpen_ = true;
    world_->setCurrent(pixelIndex_);
    refresh();
    // Opened while the screen is away, it comes on screen with the screen.
    if (coming && isVisible())
        worldAppeared();
}

// Each time the world comes on screen (opened, or shown again with its
// screen: the tab back) it is counted and its guide read.
void SpacesPixelHome::worldAppeared()
{
    AppAnalytics::track(QStringLiteral("world:open"), QJsonObject{{QStringLiteral("pixel"), true}});
    reloadGuide();
}

void SpacesPixelHome::showList()
{
    // Set before the router is touched: should its change signal run followRouter() during that
    // call, the world already counts as closed.
    worldOpen_ = false;
    if (AppData* data = model_.data())
        data->router().setWorldSpaceId(std::nullopt);
    refresh();
}

void SpacesPixelHome::refresh()
{
    const std::optional<QString> me =
        model_.data() && !model_.data()->userId().isEmpty() ? std::optional(model_.data()->userId()) : std::nullopt;
    // Only the page in view gets new data. The other one may hold old data while hidden, and is
    // fed here when it is switched to.
    if (worldOpen_) {
        world_->setSpaces(model_.spaces());
        world_->setItems(items_);
        // The index is given again after the spaces, so that it applies to the new list and not to
        // the one it replaced.
        world_->setCurrent(pixelIndex_);
        refreshPills();
    } else {
        list_->setInputs({model_.spaces(), model_.circles(), items_, me});
    }
    stack_->setCurrentIndex(worldOpen_ ? 1 : 0);
}

// The circle pill and the "more" menu follow the island in view; an index
// out of range leaves only the back pill.
void SpacesPixelHome::refreshPills()
{
    // Both controls are built anew each time, as they hold copies of one island's data. The
    // pointers are cleared at once because the early return below leaves them unset and
    // resizeEvent() tests more_.
    delete circle_;
    circle_ = nullptr;
    delete more_;
    more_ = nullptr;
    const QList<Space>& spaces = model_.spaces();
    // With three islands the valid indexes are 0 to 2; 3 can occur after the list has shrunk.
    if (pixelIndex_ < 0 || pixelIndex_ >= spaces.size())
        return;
    const Space& space = spaces.at(pixelIndex_);
    const std::optional<QString> me =
        model_.data() && !model_.data()->userId().isEmpty() ? std::optional(model_.data()->userId()) : std::nullopt;
    if (const std::optional<FamilyCircle> circle = IslandPermissions::owningCircle(space, model_.circles())) {
        // The press comes long after this block ends, so the callback holds its own copy of the
        // circle.
        const FamilyCircle shown = *circle;
        auto* button = spaces_pixel_home::pill(QStringLiteral("person.2"), shown.name,
                                               TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold),
                                               [this, shown] { model_.setSheet(SpacesSheet::circleSheet(shown)); }, pills_);
        button->setObjectName(QStringLiteral("islands.circlePill"));
        button->setAccessibleName(L10n::Islands::Menu::people() + QStringLiteral(": ") + shown.name);
        static_cast<QVBoxLayout*>(pills_->layout())->addWidget(button, 0, Qt::AlignLeft);
        circle_ = button;
    }
    QToolButton* more = IslandMenu(space, model_.circles(), me, spaces_pixel_home::menuActions(model_)).moreButton(worldPage_);
    more->setObjectName(QStringLiteral("islands.world.more"));
    // A child added to a parent that is already visible stays hidden until shown, and this button
    // is in no layout that would do it.
    more->show();
    more_ = more;
    // The new controls have no position yet. A null event asks for the placing alone, without the
    // base class's handling.
    resizeEvent(nullptr);
}

void SpacesPixelHome::followRouter()
{
    AppData* data = model_.data();
    if (!data)
        return;
    // The router's reset sends the world back to the islands list.
    if (const qint64 reset = data->router().worldResetRevision(); reset != seenReset_) {
        // Handled before the request below: one router change may carry a reset and a new island,
        // and in the other order the reset would close the world just opened.
        seenReset_ = reset;
        if (worldOpen_) {
            worldOpen_ = false;
            refresh();
        }
    }
    openRequestedWorld();
}

// Another screen asked for an island's world ("Open island", a new island):
// it opens once the island is listed, and the island in view follows the
// router's while the world shows.
void SpacesPixelHome::openRequestedWorld()
{
    AppData* data = model_.data();
    if (!data || model_.isLoading())
        return;
    const AppRouter& router = data->router();
    const std::optional<QString> wanted = router.worldSpaceId();
    const QList<Space>& spaces = model_.spaces();
    const auto at = wanted ? std::find_if(spaces.begin(), spaces.end(), [&](const Space& s) { return s.id == *wanted; })
                           : spaces.end();
    // A request for an island that is not listed yet is not marked as followed, so the next change
    // of the list or the router tries it again.
    if (at == spaces.end())
        return;
    const int index = int(at - spaces.begin());
    const std::pair<qint64, QString> request{router.worldRequestRevision(), *wanted};
    // The revision is part of the comparison, so asking for the same island twice counts as two
    // requests. If (4, a) was followed and a reset then closed the world, (4, a) does not open it
    // again, but (5, a) does.
    if (request != followedRequest_) {
        followedRequest_ = request;
        pixelIndex_ = index;
        showWorld();
    } else if (worldOpen_ && index != pixelIndex_) {
        pixelIndex_ = index;
        world_->setCurrent(pixelIndex_);
        refreshPills();
    }
}

QCoro::Task<> SpacesPixelHome::watchItems(TaskGuard guard)
{
    AppData* data = model_.data();
    if (!data)
        co_return;
    try {
        auto sequence = data->store().observeItems(LocalStore::Filter::open());
        // Each step waits for the store's next list of open items, so this runs until the sequence
        // ends, it throws or the guard is dropped.
        for (auto it = co_await sequence.begin(); it != sequence.end(); co_await ++it) {
            // Asked before the members are touched, since the screen may have been hidden during
            // the wait.
            if (!guard)
                co_return;
            setItems(*it);
        }
    } catch (const std::exception&) {
        // The pictures keep the items last read.
    }
}

void SpacesPixelHome::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // hideEvent() cancels the watch, so every show has to start it again, including a spontaneous
    // one from the window system.
    tasks_->start(QStringLiteral("items"), [this](TaskGuard guard) { return watchItems(guard); });
    // A window coming back from the dock shows nothing new.
    if (worldOpen_ && !event->spontaneous())
        worldAppeared();
}

void SpacesPixelHome::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only the item watch stops; a guide read already under way may finish and set its state while
    // the screen is hidden.
    tasks_->cancel(QStringLiteral("items"));
}

void SpacesPixelHome::resizeEvent(QResizeEvent* event)
{
    // The class also calls this itself with null when only the overlay needs placing, and the base
    // class must not receive a null event.
    if (event)
        QWidget::resizeEvent(event);
    if (!worldPage_)
        return;
    world_->setGeometry(worldPage_->rect());
    const int pad = int(Theme::Space::l);
    // The column is measured again because the circle pill comes, goes and changes width with its
    // name; raise() keeps it above the world, which fills the page.
    pills_->adjustSize();
    pills_->move(pad, pad);
    pills_->raise();
    if (more_) {
        const QSize size = more_->size();
        // Kept at the right edge by its own width: on a page 400 wide, with a pad of 16 and a
        // button of 40, it starts at 344.
        more_->setGeometry(worldPage_->width() - pad - size.width(), pad, size.width(), size.height());
        more_->raise();
    }
}

void SpacesPixelHome::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The circle pill's spoken name and the menu take their texts when they are built, so a change
    // of language builds them again.
    if (event->type() == QEvent::LanguageChange)
        refreshPills();
}

bool SpacesPixelHome::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == worldPage_ && event->type() == QEvent::Resize)
        resizeEvent(nullptr);
    // The event is passed on and not consumed, so the page still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
