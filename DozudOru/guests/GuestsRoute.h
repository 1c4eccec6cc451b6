#pragma once

#include "DozudOru/guests/AcceptInviteSheet.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Person.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class AppData;
class QWidget;
class Session;

// Where the invitation screens are reached: the event route shows the guest
// event page; the main window, the circle and person sheets and the
// calendar open the sheets made here, each in the standard sheet frame.
namespace GuestsRoute {

void install();

// The circle invitation sheet; the islands are read from the local store.
QWidget* inviteSheet(ZazorClient client, AppData& data, const FamilyCircle& circle, const std::optional<Person>& person);
QWidget* acceptSheet(Session& session, AppData& data, const std::optional<QString>& token,
                     AcceptInviteSheet::Accepted onAccepted);
QWidget* eventInviteSheet(Session& session, AppData& data, const QString& token,
                          std::function<void(const QString& itemId)> onAccepted);

}  // namespace GuestsRoute
