#pragma once

#include "api/schema/Schemas/BookingPage.h"
#include "api/schema/Schemas/BookingPreviewMeeting.h"
#include "api/schema/Schemas/BookingSettings.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>

// The pure rules of the booking setup sheet.
namespace BookingSetupRules {

// The settings a save starts from: the page's values, with no limit sent as
// 0, no link as the empty text, and no guest note.
Components::Schemas::BookingSettings baseSettings(const Components::Schemas::BookingPage& page);
// The notice for a failed settings save: the two seat refusals by their
// code, anything else the general text.
QString saveFailureText(const std::exception_ptr& failure);
// "30 min each · seats: 1 · no online call".
QString settingsSummary(const Components::Schemas::BookingPage& page);
// The second line of a preview time.
QString cellSubtitle(const Components::Schemas::BookingPreviewMeeting& meeting);

// The rows of "More options", with their fixed values and chip titles.
enum class Choice { gap, seats, perPerson, ahead, horizon };
QString choiceLabel(Choice choice);
qint64 currentValue(Choice choice, const Components::Schemas::BookingPage& page);
// The fixed values with the current one added; "No limit" always last.
QList<qint64> choiceValues(Choice choice, const Components::Schemas::BookingPage& page);
QString choiceTitle(Choice choice, qint64 value);
void apply(Choice choice, qint64 value, Components::Schemas::BookingSettings& settings);

// A meeting link the host may save: none (the empty text), a messenger nick
// ("@name") or an https address with a host.
bool acceptableLink(const QString& link);

// The meeting lengths of the when step; 0 is the whole slot.
QList<qint64> lengths();

}  // namespace BookingSetupRules
