#pragma once

#include "DozudOru/calls/TalkCalls.h"

#include <QtCore/QDateTime>

#include <optional>

// What the call screen and its stage show, as pure functions.
namespace TalkCallScreenRules {

// The line under the title; none while a connected call has company.
std::optional<QString> statusLine(const TalkCalls::Status& status, const std::optional<QString>& notice,
                                  const std::optional<QDateTime>& endsAt, const QDateTime& now, int tiles);

// Decline and Answer in place of the control bar.
bool showsIncomingButtons(const TalkCalls::Status& status, const std::optional<TalkCalls::Current>& current);
// The microphone and camera groups work.
bool mediaEnabled(const TalkCalls::Status& status, bool consentRequired);
// The muted hint becomes due five seconds after this turns true.
bool mutedHintKey(const TalkCalls::Status& status, int tiles);

enum class StageLayout { empty, single, oneToOne, focused, grid };

// The enlarged tile: searched from the second tile on.
std::optional<int> focusedIndex(const QList<TalkCalls::Tile>& tiles, const std::optional<QString>& focusedPerson);
StageLayout layout(int tiles, bool focused);
int gridColumns(double width);
int gridRows(int tiles, int columns);
double gridTileHeight(double height, int rows);

}  // namespace TalkCallScreenRules
