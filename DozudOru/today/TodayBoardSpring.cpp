/*
 * Keeps the done flags from one call to the next and starts the board's motion when they differ.
 */
#include "DozudOru/today/TodayBoardSpring.h"

#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/today/TodayBoardSlot.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/world/SceneFade.h"

namespace today_board_spring {

constexpr SpringMotion doneSpring{0.28, 0.85};

// One flag per item of the whole list, in its order: whether it is done.
QList<bool> doneFlags(const TodayModel& model)
{
    QList<bool> flags;
    const ItemOrder::Order& order = model.items()->order();
    flags.reserve(qsizetype(order.size()));
    for (const Item* item : order)
        flags.append(item->isDone());
    return flags;
}

}  // namespace today_board_spring

void TodayBoardSpring::follow(const TodayModel& model, QWidget* board)
{
    if (!TodayBoardSlot::shown(model) || !model.listIn()) {
        // Forgets the flags, so that the board's return is not compared with a list from before it
        // went.
        done_.reset();
        return;
    }
    QList<bool> flags = today_board_spring::doneFlags(model);
    // The lists are compared whole, so an item added, removed or moved may count too: [done, open]
    // differs from [open, done].
    if (done_ && *done_ != flags)
        SceneFade::start(board, today_board_spring::doneSpring);
    done_ = std::move(flags);
}
