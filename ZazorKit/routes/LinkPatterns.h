#pragma once

#include <QtCore/QString>

// The checks that values arriving from outside (link paths, queries, push
// payloads) must pass before they name anything. Each pattern must match the
// whole value, case-sensitively; a value with a trailing line break fails.
namespace LinkPatterns {

// An identifier of a route: letters, digits and hyphens, 1 to 64.
bool isRouteIdentifier(const QString& value);
// An invitation or booking code, or a calendar return's state or proof.
bool isCode(const QString& value);
// A game room: 24 lower-case hexadecimal digits.
bool isGameRoom(const QString& value);
// A game invitation token: 43 characters of the URL-safe alphabet.
bool isGameInvitationToken(const QString& value);
// A chat invitation token: 64 lower-case hexadecimal digits.
bool isChatInvitationToken(const QString& value);

}  // namespace LinkPatterns
