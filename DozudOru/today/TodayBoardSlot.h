#pragma once

class QWidget;
class TodayModel;
class TodaySlots;

// The upper part of the Today board while the pixel world shows: the
// island chips (All, then one per island) that filter the day and move the
// world card, the circle button of a circle's island, and the ask bar that
// starts a task on the filtered island.
namespace TodayBoardSlot {

bool shown(const TodayModel& model);
void place(TodaySlots& slots, TodayModel& model, QWidget* parent);

}  // namespace TodayBoardSlot
