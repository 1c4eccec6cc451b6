#pragma once

#include "api/records/Space.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class AppData;
class QWidget;
class TodayModel;
class TodaySlots;

// The world card of Today, while the pixel world and the behaviour switch
// "worldOnToday" are on and there is an island: moving between its islands
// filters the day to that island. Narrow, it tops the day's column, 240
// high; from 980 points wide it stands beside the column, 360 by 300.
// With the switch off, the board is topped by Today's header row alone.
namespace TodayWorldSlot {

bool shown(const TodayModel& model);
// The island editor over `anchor`, in its shop when `shop` is set.
void openIslandEditor(TodayModel& model, QWidget& anchor, const Space& space, bool shop);
// Whether Today at this width puts the card beside the column.
bool wide(int width, bool worldOnToday);
bool wide(const TodayModel& model, int width);
// Narrow: a slot of the column; wide: the card in `side`, which is shown;
// with the switch off, the header row as a slot of the column.
void place(TodaySlots& slots, TodayModel& model, QWidget* parent, QWidget* side, int width,
           const std::optional<QString>& userName);


}  // namespace TodayWorldSlot
