/*
 * Shows the map of islands and lays over it a layer menu, a label for the empty state, an open
 * room and two sheets. The open island is held in inside_, which the map, the router's reset and
 * the room's back button change; placeOverlays then opens, updates or closes the room from it, and
 * tellRouter passes its id on. List, guide and session changes go through refreshDistricts, which
 * feeds the map and ends in the same layout pass. Without app data there is no map model, and so
 * no layer menu, sheets or rooms.
 */
#include "DozudOru/spaces/SpacesWorldMode.h"
#include "DozudOru/root/layout/ToolbarIconButton.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/guest/GuideReload.h"
#include "DozudOru/guest/GuideSheet.h"
#include "DozudOru/guest/GuideSheetModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/motion/Fade.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/districts/MapDistricts.h"
#include "DozudOru/spaces/districts/SpacesMapModel.h"
#include "DozudOru/today/NextUnlockLine.h"
#include "DozudOru/world/map/SpacesMapView.h"
#include "DozudOru/world/room/WorldRoomOverlay.h"
#include "ZazorKit/routes/Route.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/AccessibleSilence.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Spaces.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace spaces_world_mode {

constexpr double navigationInset = 56;
constexpr double bottomBand = 100;
// Opening and closing a room fade its overlay.
constexpr std::chrono::milliseconds roomFade{250};
const int margin = int(Theme::Space::m);

// A failure keeps what was loaded before.
QCoro::Task<> reload(QPointer<SpacesMapModel> model, ZazorClient client, quint64 load, QPointer<SpacesWorldMode> owner,
                     std::function<bool(quint64)> current)
{
    // The arguments are taken by value because a coroutine's references could dangle after this
    // suspension. The model and the widget may both be destroyed while the fetch runs, hence the
    // checks that follow.
    const GuideReload read = co_await GuideReload::fetch(std::move(client));
    if (!model || !owner || !current(load))
        co_return;
    // Each half falls back on its own: a read that brings dailies but no guide replaces the
    // dailies and keeps the guide state already in the model.
    model->setGuide(read.guide ? read.guide : model->guideState(), read.dailies ? read.dailies : model->dailies());
}

} // namespace spaces_world_mode

// The order matters: buildMap ends in refreshDistricts, which uses the model, the layer button and
// the empty label, so these three are set up before it. The sheets bind to the map model and come
// after.
SpacesWorldMode::SpacesWorldMode(SpacesModel& spaces, QWidget* parent) : QWidget(parent), spaces_(&spaces)
{
    setObjectName(QStringLiteral("spaces.worldMode"));
    // While the pixel world or the list stands in for the map, neither the
    // map nor its Layers control is there for screen readers.
    AccessibleSilence::whileHidden(this);
    if (AppData* data = spaces.data()) {
        mapModel_ = new SpacesMapModel(
            spaces, *data,
            SpacesMapModel::Users{[this]() -> std::optional<AuthUser> {
                                      // The session is looked up on each call, so one given later
                                      // through setSession is used without rebuilding the model.
                                      return session_ ? session_->user() : std::optional<AuthUser>();
                                  },
                                  [this](const AuthUser& user) {
                                      if (session_)
                                          session_->update(user);
                                  }},
            this);
        resetRevision_ = data->router().worldResetRevision();
        connect(&data->router(), &AppRouter::changed, this, [this, data] {
            // The router's signal covers other changes too; only a moved revision means a reset.
            // Without this test any router change would close the open room.
            if (data->router().worldResetRevision() == resetRevision_)
                return;
            // Stored before the room closes, because closing calls back into the router, and a
            // nested signal must find the revision already handled.
            resetRevision_ = data->router().worldResetRevision();
            setInsideSpace(std::nullopt);
        });
        connect(data, &AppData::revisionChanged, this, [this](AppData::Revision which) {
            // A hidden widget skips this, as showEvent reloads the guide anyway.
            if (which == AppData::Revision::energy && isVisible())
                reloadGuide();
        });
        connect(mapModel_, &SpacesMapModel::layerChanged, this, [this] {
            // Another layer is another map, with its own camera.
            buildMap();
            refreshLayers();
        });
        // Reads map_ when the signal arrives, since buildMap replaces the map object on every
        // layer change.
        connect(mapModel_, &SpacesMapModel::countsChanged, this, [this] { map_->setCounts(mapModel_->counts()); });
        connect(mapModel_, &SpacesMapModel::guideChanged, this, &SpacesWorldMode::refreshDistricts);
    }
    // A round control whose glyph turns to the primary colour while one
    // circle's layer is shown alone.
    layers_ = new ToolbarIconButton("square.3.layers.3d"_sym, this);
    layers_->setObjectName(QStringLiteral("spaces.map.layers"));
    layers_->setPopupMode(QToolButton::InstantPopup);
    layers_->setDiameter(40);
    layers_->setFillOpacity(0.92);
    empty_ = new QLabel(this);
    empty_->setObjectName(QStringLiteral("spaces.map.empty"));
    empty_->setWordWrap(true);
    ThemedText::apply(empty_, TypeScale::Style::body, Theme::textMuted());
    connect(&spaces, &SpacesModel::listChanged, this, &SpacesWorldMode::refreshDistricts);
    buildMap();

    if (mapModel_) {
        AppData& data = *spaces.data();
        guideSheet_ = new SheetHost(this);
        guideSheet_->setObjectName(QStringLiteral("spaces.map.sheet.guide"));
        guideSheet_->bind(
            mapModel_, &SpacesMapModel::guideChanged,
            [this] { return mapModel_->showsGuide() ? QStringLiteral("guide") : QString(); },
            [this, &data]() -> QWidget* {
                AppAnalytics::track(QStringLiteral("guide:open"));
                const QPointer<SpacesMapModel> owner(mapModel_);
                auto* model = new GuideSheetModel(
                    data, mapModel_->guideState(), mapModel_->dailies(),
                    [owner](const std::optional<GuideState>& state, const std::optional<Dailies>& dailies) {
                        // Missing dailies leave the model's own in place, while the guide state is
                        // handed over as given, even when empty.
                        if (owner)
                            owner->setGuide(state, dailies ? dailies : owner->dailies());
                    });
                return NativeLayout::sheetFrame(
                    new GuideSheet(model, [this] { SheetHost::dismissSheet(guideSheet_->dialog()); },
                                   [&data]() -> QWidget* { return NextUnlockLine::withOwnBalance(data); }));
            },
            [this] { mapModel_->setShowsGuide(false); });
        // What was done in the sheet may have changed the guide, so it is read again on closing.
        guideSheet_->setOnDismiss([this](const QString&) { reloadGuide(); });
        statusSheet_ = new SheetHost(this);
        statusSheet_->setObjectName(QStringLiteral("spaces.map.sheet.status"));
        statusSheet_->bind(
            mapModel_, &SpacesMapModel::guideChanged,
            [this] { return mapModel_->showsStatus() ? QStringLiteral("status") : QString(); },
            [this, &data]() -> QWidget* {
                // Read when the sheet is built, so it shows the avatar the user has at that
                // moment.
                const std::optional<AuthUser> user = session_ ? session_->user() : std::optional<AuthUser>();
                return new StatusSheet(data.client(), user ? user->avatar : std::nullopt,
                                       spaces_ ? spaces_->spaces() : QList<Space>(), [](const PresenceState&) {});
            },
            [this] { mapModel_->setShowsStatus(false); });
    }
    refreshLayers();
    // A null event stands for the first fill of the texts, so the constructor and a language
    // change share one path.
    changeEvent(nullptr);
}

SpacesWorldMode::~SpacesWorldMode() = default;

// Splits the height left between the two bands evenly above and below the room, whose height is
// 286/272 of its width. At 272 by 600 the room is 286 high, 158 remain, and the top is 79 + 56 =
// 135. At 272 by 300 the sum is -71 + 56 = -15, which is raised to 0 so that the room never starts
// above the widget.
double SpacesWorldMode::roomTop(double width, double height)
{
    const double room = width * 286 / 272;
    return std::max(0.0, (height - spaces_world_mode::navigationInset - spaces_world_mode::bottomBand - room) / 2
                             + spaces_world_mode::navigationInset);
}

Session* SpacesWorldMode::session() const
{
    return session_.data();
}

// Redraws the districts at once, as they may depend on who is signed in.
void SpacesWorldMode::setSession(Session* session)
{
    session_ = session;
    refreshDistricts();
}

// Replaces the map, and deleting the old one also ends its connections. Nothing carries over by
// itself, so the new map is given the counts, room top, open island and districts again. A new
// setting on the map has to be added here, or it is lost at the next layer change.
void SpacesWorldMode::buildMap()
{
    delete map_;
    map_ = new SpacesMapView(this);
    // A new child is stacked on top of its siblings, so without this a rebuilt map would cover the
    // layer button and the empty label.
    map_->lower();
    map_->setGeometry(rect());
    map_->setResidentsEnabled(true);
    map_->setLandEnabled(true);
    // The map has already changed its own state here, so this does what setInsideSpace does, minus
    // handing the island back to the map.
    connect(map_, &SpacesMapView::insideChanged, this, [this](const std::optional<Space>& inside) {
        inside_ = inside;
        placeOverlays();
        tellRouter();
    });
    if (mapModel_) {
        SpacesMapModel* model = mapModel_;
        connect(map_, &SpacesMapView::residentChosen, model, &SpacesMapModel::openResident);
        connect(map_, &SpacesMapView::addRequested, model, &SpacesMapModel::addSpace);
        connect(map_, &SpacesMapView::moveRequested, model,
                [model](const Space& space, const SpaceMapSpot& spot) { model->moveSpace(space, spot); });
        connect(map_, &SpacesMapView::landRequested, model,
                [model](const QString& key, const MapBounds& land) { model->saveLand(key, land); });
        connect(map_, &SpacesMapView::guideOpened, model, &SpacesMapModel::openGuide);
        map_->setCounts(model->counts());
    }
    map_->setRoomTop(roomTop(width(), height()));
    map_->setInside(inside_);
    refreshDistricts();
    // A child created after its parent is visible stays hidden until shown, which is the case on
    // each layer change.
    map_->show();
}

void SpacesWorldMode::refreshDistricts()
{
    if (!map_ || !spaces_)
        return;
    if (mapModel_) {
        map_->setDistricts(mapModel_->visibleDistricts());
        map_->setGuide(mapModel_->showsGuideMark() ? std::optional(SpacesMapView::Guide{mapModel_->guideAttention()})
                                                   : std::nullopt);
    } else {
        // With no user given, the personal district gets no land of its own and no circle can be
        // resized.
        map_->setDistricts(MapDistricts::districts(spaces_->spaces(), spaces_->circles(), std::nullopt));
    }
    empty_->setVisible(spaces_->spaces().isEmpty());
    refreshLayers();
    placeOverlays();
}

// Rebuilds the whole menu, so that new districts, titles in another language and the check mark
// all come from one place. The button is hidden while a room is open.
void SpacesWorldMode::refreshLayers()
{
    layers_->setAccessibleName(L10n::Spaces::Map::layers());
    layers_->setToolTip(L10n::Spaces::Map::layers());
    layers_->setVisible(mapModel_ && !inside_);
    if (!mapModel_)
        return;
    QList<MenuAction> actions;
    const QString chosen = mapModel_->layer();
    layers_->setTint(chosen == QLatin1String("all") ? Theme::textMuted() : Theme::primary());
    const QList<QPair<QString, QString>> layers =
        MapDistricts::layers(mapModel_->districts(), L10n::Spaces::Map::layerAll());
    for (const auto& [key, title] : layers) {
        SpacesMapModel* model = mapModel_;
        const QString k = key;
        actions.append(MenuAction(QStringLiteral("spaces.map.layer.") + key, title, [model, k] { model->setLayer(k); })
                           .withChecked(key == chosen));
    }
    ActionMenu::attach(layers_, actions);
}

// inside_ is set first because both placeOverlays and tellRouter read it.
void SpacesWorldMode::setInsideSpace(std::optional<Space> inside)
{
    inside_ = std::move(inside);
    map_->setInside(inside_);
    placeOverlays();
    tellRouter();
}

void SpacesWorldMode::closeRoom()
{
    if (inside_)
        setInsideSpace(std::nullopt);
}

// Can be run at any time and as often as needed: it derives geometry, visibility and the room from
// the current state. Every change of size, text, districts or open island ends here.
void SpacesWorldMode::placeOverlays()
{
    const int m = spaces_world_mode::margin;
    map_->setGeometry(rect());
    // The size has to be settled first, as the button's place is counted from its width. With a
    // width of 400, a button of 40 and a margin of 10, the button starts at 350 and the label runs
    // from 10 to 340, leaving one margin between them.
    layers_->adjustSize();
    layers_->move(width() - layers_->width() - m, m);
    layers_->setVisible(mapModel_ && !inside_);
    empty_->setGeometry(m, m, std::max(0, width() - layers_->width() - 3 * m), empty_->heightForWidth(width()));
    empty_->setVisible(spaces_ && spaces_->spaces().isEmpty());
    if (inside_) {
        // The newest copy of the island, else the one the map opened.
        Space shown = *inside_;
        if (spaces_)
            for (const Space& space : spaces_->spaces())
                if (space.id == inside_->id) {
                    shown = space;
                    break;
                }
        placeRoom(shown);
    } else if (room_) {
        Fade::outAndDelete(room_, spaces_world_mode::roomFade);
        // Cleared at once, so an island opened during the fade gets a fresh overlay instead of the
        // one on its way out.
        room_ = nullptr;
    }
    layers_->raise();
    empty_->raise();
}

// Creates the overlay on the first call and only updates it afterwards, so moving from one island
// to another keeps the same object. Without app data no room can be made, and the call does
// nothing.
void SpacesWorldMode::placeRoom(const Space& shown)
{
    if (!room_) {
        if (!spaces_ || !spaces_->data())
            return;
        AppData& data = *spaces_->data();
        const QPointer<SpacesModel> spaces = spaces_;
        WorldRoomOverlay::Actions actions;
        actions.onBack = [this] { setInsideSpace(std::nullopt); };
        actions.onOpenSpace = [this, spaces] {
            // Takes the id at the moment of the click, since the overlay may have been given
            // another island after it was made.
            if (inside_ && spaces)
                spaces->openSpace(inside_->id);
        };
        actions.onOpenItem = [&data](const Item& item) { data.router().open(Route::item(item.id)); };
        actions.onSpaceChanged = [spaces](const Space& space) {
            if (spaces)
                spaces->replaceSpace(space);
        };
        room_ = new WorldRoomOverlay(data, session_.data(), shown, std::move(actions),
                                     spaces_world_mode::navigationInset, roomTop(width(), height()), this);
        room_->setObjectName(QStringLiteral("spaces.map.room"));
        Fade::in(room_, spaces_world_mode::roomFade);
    }
    room_->setSpace(shown);
    room_->setRoomTop(roomTop(width(), height()));
    room_->setGeometry(rect());
    room_->show();
    room_->raise();
}

// Each call takes a new number, and only the answer carrying the latest one is used. If loads 1
// and 2 overlap and 1 answers last, it is dropped because guideLoad_ is 2 by then.
void SpacesWorldMode::reloadGuide()
{
    if (!mapModel_ || !spaces_ || !spaces_->data())
        return;
    const quint64 load = ++guideLoad_;
    const QPointer<SpacesWorldMode> self(this);
    spaces_world_mode::reload(mapModel_, spaces_->client(), load, self,
                              [self](quint64 asked) { return self && asked == self->guideLoad_; });
}

// Reports a room only while this widget is on screen, so an island set while it is hidden is
// announced by the next showEvent.
void SpacesWorldMode::tellRouter()
{
    if (!spaces_ || !spaces_->data())
        return;
    spaces_->data()->router().setWorldSpaceId(isVisible() && inside_ ? std::optional(inside_->id) : std::nullopt);
}

void SpacesWorldMode::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The map and the overlay take their top from the same formula; both need the new size, or the
    // room's frame would part from the map beneath.
    map_->setRoomTop(roomTop(width(), height()));
    placeOverlays();
}

void SpacesWorldMode::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    AppAnalytics::track(QStringLiteral("world:open"));
    tellRouter();
    reloadGuide();
    if (mapModel_)
        mapModel_->loadCounts();
}

void SpacesWorldMode::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only the router forgets the room. inside_ stays, so showing the widget again reports the
    // same island.
    if (spaces_ && spaces_->data())
        spaces_->data()->router().setWorldSpaceId(std::nullopt);
}

void SpacesWorldMode::changeEvent(QEvent* event)
{
    // The constructor's null must not reach the base class, which reads the event.
    if (event)
        QWidget::changeEvent(event);
    if (!event || event->type() == QEvent::LanguageChange) {
        empty_->setText(L10n::Spaces::Map::empty());
        refreshLayers();
        // The label's height depends on its text, so a new language needs a new layout.
        placeOverlays();
    }
}
