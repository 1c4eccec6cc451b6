#pragma once

#include "ZazorKit/routes/Route.h"

#include <functional>

class QVBoxLayout;
class QWidget;
class ResultCardsModel;

// The sections of the result cards, each made afresh from the model and
// appended to the card's column. Their controls only call the model.
namespace ResultCardsSections {

using Open = std::function<void(const Route&)>;

// The note and one row per applied task, each opening its task.
void addSettledList(ResultCardsModel& model, const Open& open, QVBoxLayout* into);
// The compact draft cards of the pixel world, with their own buttons.
void addChatCards(ResultCardsModel& model, QVBoxLayout* into);
// One row per draft: check, details, due switch, island menu.
void addDraftRows(ResultCardsModel& model, QVBoxLayout* into);
// The proposed changes of existing items with their candidates.
void addEdits(ResultCardsModel& model, QVBoxLayout* into);
// One switch per presence or mood change.
void addPresenceRows(ResultCardsModel& model, QVBoxLayout* into);
// The buttons that open the user's status or a person's card.
void addOpenButtons(ResultCardsModel& model, QVBoxLayout* into);
// Guest actions, looks and goal or habit actions, each acting on its own.
void addRowActions(ResultCardsModel& model, QVBoxLayout* into);

// The sheet that makes an island for the draft the model names.
QWidget* newSpaceSheet(ResultCardsModel& model);
// The sheet that picks a draft's due date and time.
QWidget* dateSheet(ResultCardsModel& model);

}  // namespace ResultCardsSections
