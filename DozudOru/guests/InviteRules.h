#pragma once

#include "DozudOru/guests/InviteRole.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Person.h"
#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// What the circle invitation sheets decide, without a widget: the code of a
// link, the token of what was typed, the role word sent, who manages, which
// islands are offered and the messenger's share address.
namespace InviteRules {

// The last non-empty piece of the text split at "/"; the whole text when
// there is none.
QString code(const QString& link);
// The token of a typed or pasted code or link: the code of the trimmed text.
QString inviteToken(const QString& typed);
// Check is offered once the trimmed text has 6 characters as the user sees
// them.
bool mayCheck(const QString& typed);

// The role word sent: a named person's kind decides (a child is invited as
// a child, anyone else as a guest), else the chosen role.
QString roleWord(const std::optional<Person>& person, InviteRole chosen);
// The role the person rows name for a person of that kind.
InviteRole personRole(PersonKind kind);
QString personKindTitle(PersonKind kind);

// The circle's owner, and its owner and admin members, manage it.
bool canManage(const FamilyCircle& circle, const QString& me);
// The circle's closed islands (scope "subset"), which a manager may open to
// the newcomer.
QList<Space> closedSpaces(const QList<Space>& spaces, const QString& circleId);
// The circle's shared islands (scope "inherit", not private), which may be
// the first to open.
QList<Space> sharedSpaces(const QList<Space>& spaces, const QString& circleId);
// The shared island of that id, if it is one.
std::optional<Space> startSpace(const QList<Space>& spaces, const QString& circleId,
                                const std::optional<QString>& spaceId);

// The messenger's public share address for a link, on `host`.
std::optional<QUrl> telegramUrl(const QString& link, const QString& circleName, const QString& host);
// The host of the messenger's share service, from the settings.
QString telegramShareHost();

}  // namespace InviteRules
