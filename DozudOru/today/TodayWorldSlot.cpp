#include "DozudOru/today/TodayWorldSlot.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodaySlots.h"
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
    // The model's own list (the world does not mind its order): no copy of
    // the items for the world to hold.
    const Value value{model.spaces(), model.items() ? model.items()->stored() : QList<Item>{}, model.islandFilter()};
    slots.place<Value, WorldCard>(
        QStringLiteral("world"), value,
        [&model, parent, value, update] {
            auto* card = new WorldCard(cardHeight, parent);
            card->setPreferences(model.data().preferences());
            update(*card, value);
            QObject::connect(card, &WorldCard::islandPicked, &model, &TodayModel::setIslandFilter);
            // The island's places open on the island's own screen.
            QObject::connect(card, &WorldCard::areaChosen, &model,
                             [&model](const Space& space) { model.data().router().showWorld(space.id); });
            return card;
        },
        update);
}

}  // namespace TodayWorldSlot
