#include "DozudOru/today/TodayWorldSlot.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/islands/IslandPermissions.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/today/TodayBoardSlot.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayPageLayout.h"
#include "DozudOru/today/TodaySlots.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/PlaceSheetHost.h"
#include "DozudOru/world/TodayHeaderBar.h"
#include "DozudOru/world/WorldCard.h"
#include "DozudOru/world/interior/HouseInsideView.h"
#include "DozudOru/world/interior/IslandEditorSheet.h"
#include "ZazorKit/tasks/Calendar.h"
#include "design-system/ui/SheetHost.h"
#include "platform/clock/Clock.h"

#include <QtCore/QSettings>
#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

namespace TodayWorldSlot {

namespace today_world_slot {

constexpr int narrowHeight = 240;
constexpr int wideWidth = 360;
constexpr int wideHeight = 300;
constexpr int wideFrom = 980;

using Value = std::tuple<QList<Space>, QList<Item>, int, QList<FamilyCircle>, bool,
                         QHash<QString, QHash<QString, qint64>>>;

// The model's own list (the world does not mind its order): no copy of the
// items for the world to hold. Until the whole list is in, the unscheduled
// ones stand on the areas by their counts.
Value valueOf(const TodayModel& model)
{
    const bool whole = model.listIn();
    return {model.spaces(), model.items() ? model.items()->stored() : QList<Item>{}, model.worldIndex(),
            model.circles(), model.worldOverview(),
            whole ? QHash<QString, QHash<QString, qint64>>() : model.undated().areas};
}

// Read only when the world's inputs changed, never while it stands.
void update(WorldCard& card, const Value& value)
{
    card.setSpaces(std::get<0>(value));
    card.setItems(std::get<1>(value));
    card.scene()->setUnlistedAreas(std::get<5>(value));
    card.setIndex(std::get<2>(value));
    card.setOverview(std::get<4>(value));
}

std::optional<FamilyCircle> circleOf(const TodayModel& model, const Space& space)
{
    for (const FamilyCircle& circle : model.circles())
        if (circle.id == space.owner.id)
            return circle;
    return std::nullopt;
}

// The island's items of Today's whole list (every open item that concerns
// the user), in its order: the places and the house show these (none before
// the list exists). Only they are copied out of a long list.
QList<Item> listed(const QPointer<TodayModel>& model, const QString& spaceId)
{
    QList<Item> here;
    if (!model || !model->items())
        return here;
    for (const Item* item : model->items()->order()) {
        if (item->spaceId == spaceId)
            here.append(*item);
    }
    return here;
}

// The inside of the island's house, with that island's listed items whatever
// their place, kept current while it is up; furnishing follows who may
// style the island.
void openHouse(TodayModel& model, QWidget& anchor, const Space& space)
{
    // A second press while the inside is up (or waiting for the window)
    // would queue another one behind it.
    if (anchor.findChild<SheetHost*>(QStringLiteral("houseInside.sheet"), Qt::FindDirectChildrenOnly))
        return;
    const QPointer<AppData> data(&model.data());
    const QString id = space.id;
    const bool furnish = IslandPermissions::canCustomizeIsland(space, model.circles(), data->userId());
    const QPointer<TodayModel> owner(&model);
    const auto items = [owner, id] { return listed(owner, id); };
    SheetHost* host = HouseInsideView::present(
        &anchor, *data, space, items, furnish,
        // The house closes before the item's card opens on Today's path.
        [data, at = QPointer<QWidget>(&anchor)](const Item& item) {
            if (at) {
                if (auto* house = at->findChild<SheetHost*>(QStringLiteral("houseInside.sheet"),
                                                            Qt::FindDirectChildrenOnly))
                    SheetHost::dismissSheet(house->dialog());
            }
            if (data)
                data->router().open(Route::item(item.id));
        },
        [owner](const Space& saved) {
            if (owner)
                owner->updateSpace(saved);
        });
    QObject::connect(&model, &TodayModel::changed, host, [host, items] {
        auto* inside = host->dialog() ? host->dialog()->findChild<HouseInsideView*>() : nullptr;
        if (!inside)
            return;
        const QList<Item> now = items();
        if (now != inside->model().items())
            inside->model().setItems(now);
    });
}

WorldCard* make(TodayModel& model, int height, const Value& value, const std::optional<QString>& userName, QWidget* parent)
{
    AppData& data = model.data();
    auto* card = new WorldCard(height, parent);
    card->setPreferences(data.preferences());
    card->setAppData(&data);
    card->setClock(data.clock());
    card->setCircles(model.circles(), data.userId().isEmpty() ? std::nullopt : std::optional(data.userId()));
    card->showHeader(userName, data.clock().now());
    update(*card, value);
    // The island switch: the index the scene moved to, then the board's filter.
    QObject::connect(card, &WorldCard::islandPicked, &model, [&model, card](const std::optional<QString>& spaceId) {
        model.setWorldIndex(card->scene()->current());
        model.setIslandFilter(spaceId);
    });
    QObject::connect(card->scene(), &PixelWorldView::overviewChanged, &model, &TodayModel::setWorldOverview);
    // A zone beside the house opens its place sheet, the house its inside;
    // the brush the island editor.
    auto* places = new PlaceSheetHost(
        data, [owner = QPointer<TodayModel>(&model)](const QString& spaceId) { return listed(owner, spaceId); }, card);
    QObject::connect(&model, &TodayModel::changed, places, &PlaceSheetHost::refresh);
    QObject::connect(card, &WorldCard::areaChosen, &model, [&model, card, places](const Space& space, const QString& area) {
        if (area == QLatin1String("house"))
            today_world_slot::openHouse(model, *card, space);
        else
            places->open(space, area);
    });
    QObject::connect(card, &WorldCard::editRequested, &model,
                     [&model, card](const Space& space) { openIslandEditor(model, *card, space, false); });
    QObject::connect(card, &WorldCard::profileRequested, &model, &TodayModel::showSettings);
    // The mascot opens the guide, unless the guide is switched off; then
    // the scene shows its own hint.
    QObject::connect(card->scene(), &PixelWorldView::vovuvadoClicked, &model, [&model, scene = card->scene()] {
        if (!model.guideState() || model.guideState()->enabled)
            model.setShowsGuide(true);
        else
            scene->showVovuvadoHint();
    });
    return card;
}

// The world card or the header row in the column, a little further above
// the board than the board's sections stand from one another.
QWidget* head(QWidget* parent)
{
    auto* head = new QWidget(parent);
    head->setObjectName(QStringLiteral("today.head"));
    auto* layout = new QVBoxLayout(head);
    layout->setContentsMargins(0, 0, 0, TodayPageLayout::headGap());
    layout->setSpacing(0);
    return head;
}

template <class Content> Content* contentOf(QWidget& head)
{
    return head.findChild<Content*>(QString(), Qt::FindDirectChildrenOnly);
}

void placeHeader(TodaySlots& slots, TodayModel& model, QWidget* parent, const std::optional<QString>& userName)
{
    const QDateTime now = model.data().clock().now();
    const Calendar calendar = Calendar::current();
    // What it reads: a new day or hour writes it again.
    const QStringList value{IslandsKit::dateLine(now, calendar),
                            IslandsKit::greeting(userName, IslandsKit::hour(now, calendar))};
    const auto show = [userName, now](QWidget& head, const QStringList&) {
        if (auto* bar = contentOf<TodayHeaderBar>(head))
            bar->showDay(userName, now);
    };
    slots.place<QStringList, QWidget>(
        QStringLiteral("header"), value,
        [&model, parent, value, show] {
            QWidget* headed = head(parent);
            auto* bar = new TodayHeaderBar(headed);
            QObject::connect(bar, &TodayHeaderBar::profileRequested, &model, &TodayModel::showSettings);
            headed->layout()->addWidget(bar);
            show(*headed, value);
            return headed;
        },
        show);
}

}  // namespace today_world_slot

void openIslandEditor(TodayModel& model, QWidget& anchor, const Space& space, bool shop)
{
    // One editor per screen: asking again while it is up changes nothing.
    auto* host = anchor.findChild<SheetHost*>(QStringLiteral("today.islandEditor"), Qt::FindDirectChildrenOnly);
    if (!host) {
        host = new SheetHost(&anchor);
        host->setObjectName(QStringLiteral("today.islandEditor"));
    }
    AppData& data = model.data();
    const std::optional<FamilyCircle> circle = today_world_slot::circleOf(model, space);
    const QPointer<TodayModel> owner(&model);
    host->present(QStringLiteral("island-editor-%1").arg(space.id), [&data, space, circle, shop, owner] {
        return NativeLayout::sheetFrame(new IslandEditorSheet(data, space, circle, shop,
                                                              [owner](const Space& saved) {
                                                                  if (owner)
                                                                      owner->updateSpace(saved);
                                                              }),
                                        720, 760);
    });
}

bool shown(const TodayModel& model)
{
    const AppPreferences* preferences = model.data().preferences();
    return UserDefaults::standard().value(QStringLiteral("world.pixel.enabled"), false).toBool()
           && !model.spaces().isEmpty()
           && (!preferences || preferences->behaviorEnabled(QStringLiteral("worldOnToday")));
}

bool wide(int width, bool worldOnToday)
{
    return worldOnToday && width >= today_world_slot::wideFrom;
}

bool wide(const TodayModel& model, int width)
{
    return shown(model) && wide(width, true);
}

void place(TodaySlots& slots, TodayModel& model, QWidget* parent, QWidget* side, int width,
           const std::optional<QString>& userName)
{
    using today_world_slot::Value;
    const bool besides = side && wide(model, width);
    if (side) {
        auto* card = side->findChild<WorldCard*>();
        if (!besides) {
            delete card;
            side->hide();
        } else {
            const Value value = today_world_slot::valueOf(model);
            if (!card) {
                card = today_world_slot::make(model, today_world_slot::wideHeight, value, userName, side);
                card->setFixedWidth(today_world_slot::wideWidth);
                side->layout()->addWidget(card);
            } else {
                today_world_slot::update(*card, value);
            }
            side->show();
        }
    }
    if (besides)
        return;
    if (!shown(model)) {
        // The board without the world on Today: the header row alone tops it.
        if (TodayBoardSlot::shown(model))
            today_world_slot::placeHeader(slots, model, parent, userName);
        return;
    }
    const Value value = today_world_slot::valueOf(model);
    slots.place<Value, QWidget>(
        QStringLiteral("world"), value,
        [&model, parent, value, userName] {
            QWidget* head = today_world_slot::head(parent);
            head->layout()->addWidget(
                today_world_slot::make(model, today_world_slot::narrowHeight, value, userName, head));
            return head;
        },
        [](QWidget& head, const Value& changed) {
            if (auto* card = today_world_slot::contentOf<WorldCard>(head))
                today_world_slot::update(*card, changed);
        });
}

}  // namespace TodayWorldSlot
