#include "DozudOru/today/TodayWorldSlot.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodaySlots.h"
#include "DozudOru/world/PlaceSheetHost.h"
#include "DozudOru/world/WorldCard.h"

#include <QtCore/QSettings>

#include <tuple>

namespace TodayWorldSlot {

namespace {

constexpr int cardHeight = 240;

using Value = std::tuple<QList<Space>, QList<Item>, std::optional<QString>>;

}  // namespace

bool shown(const TodayModel& model)
{
    const AppPreferences* preferences = model.data().preferences();
    return UserDefaults::standard().value(QStringLiteral("world.pixel.enabled"), false).toBool()
           && !model.spaces().isEmpty()
           && (!preferences || preferences->behaviorEnabled(QStringLiteral("worldOnToday")));
}

void place(TodaySlots& slots, TodayModel& model, QWidget* parent)
{
    if (!shown(model))
        return;
    const auto update = [](WorldCard& card, const Value& value) {
        card.setSpaces(std::get<0>(value));
        card.setItems(std::get<1>(value));
        card.setIsland(std::get<2>(value));
    };
    const Value value{model.spaces(), model.ordered(), model.islandFilter()};
    slots.place<Value, WorldCard>(
        QStringLiteral("world"), value,
        [&model, parent, value, update] {
            auto* card = new WorldCard(cardHeight, parent);
            card->setAppData(&model.data());
            update(*card, value);
            QObject::connect(card, &WorldCard::islandPicked, &model, &TodayModel::setIslandFilter);
            // A zone beside the house opens its place sheet; the house opens
            // the island in the world.
            auto* places = new PlaceSheetHost(model.data(), card);
            QObject::connect(card, &WorldCard::areaChosen, &model,
                             [&model, places](const Space& space, const QString& area) {
                                 if (area == QLatin1String("house"))
                                     model.data().router().showWorld(space.id);
                                 else
                                     places->open(space, area);
                             });
            return card;
        },
        update);
}

}  // namespace TodayWorldSlot
