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
// How a preview time is drawn: a booked one on a tint with its names in
// the primary colour, a removed one with its time struck and a dashed
// border, one busy in the calendar faded, the selected one outlined.
struct CellLook {
    bool tinted = false;
    bool struckTime = false;
    bool dashed = false;
    bool faded = false;
    bool outlined = false;
    bool operator==(const CellLook&) const = default;
};
CellLook cellLook(Components::Schemas::BookingPreviewMeeting::StatePayload state, bool selected);

// The rows of "More options", with their fixed values and chip titles.
enum class Choice { gap, seats, perPerson, ahead, horizon };
QString choiceLabel(Choice choice);
qint64 currentValue(Choice choice, const Components::Schemas::BookingPage& page);
// The fixed values in their order ("No limit" last), or, when the page's
// value is not among them, with it added and all sorted ascending.
QList<qint64> choiceValues(Choice choice, const Components::Schemas::BookingPage& page);
QString choiceTitle(Choice choice, qint64 value);
void apply(Choice choice, qint64 value, Components::Schemas::BookingSettings& settings);

// A meeting link that names a script or inline content instead of a place
// ("javascript:", "data:", "vbscript:"): never sent, whatever else the
// service would accept or normalise.
bool scriptLink(const QString& link);

// The meeting lengths of the when step; 0 is the whole slot.
QList<qint64> lengths();

}  // namespace BookingSetupRules
