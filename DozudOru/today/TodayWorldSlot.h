#pragma once

class QWidget;
class TodayModel;
class TodaySlots;

// The world card at the top of the day's column, while the pixel world and
// the behaviour switch "worldOnToday" are on and there is an island: moving
// between its islands filters the day to that island.
namespace TodayWorldSlot {

bool shown(const TodayModel& model);
void place(TodaySlots& slots, TodayModel& model, QWidget* parent);

}  // namespace TodayWorldSlot
