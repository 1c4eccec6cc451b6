#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

class JsonReader;

// JSON forms shared by the widget exchange records: dates travel as numbers
// of seconds since 1970 (fraction kept), and texts compare under canonical
// equivalence so that two spellings of one text are the same value.
namespace ExchangeJson {

QJsonValue seconds(const QDateTime& date);
std::optional<QJsonValue> seconds(const std::optional<QDateTime>& date);
QDateTime date(const JsonReader& reader, const char* key);
std::optional<QDateTime> optDate(const JsonReader& reader, const char* key);

// A repeat rule inside the exchange keeps its own keys, but its dates travel
// as seconds like every other date of the file.
QJsonObject recurrenceToExchange(QJsonObject rule);
QJsonObject recurrenceFromExchange(QJsonObject rule);

bool sameText(const QString& a, const QString& b);
bool sameText(const std::optional<QString>& a, const std::optional<QString>& b);
bool sameInstant(const QDateTime& a, const QDateTime& b);
bool sameInstant(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b);

}  // namespace ExchangeJson
