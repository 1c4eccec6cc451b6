#pragma once

#include <QtCore/QString>

// The text of an inbox entry's status word as the service sends it.
namespace TelegramBusinessStatus {

// The catalogue's text for the statuses it knows ("new", "parsing",
// "proposed", "accepting", "accepted", "ignored", "deleted"); any other word
// shows as its key, "telegramBusiness." and the word, never looked up.
QString text(const QString& status);

}  // namespace TelegramBusinessStatus
