#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

class JsonReader;

// Addresses travel as absolute URL texts.
namespace WireUrl {

// The required address under `key`: a text that is no absolute URL fails with
// dataCorrupted at that key.
QUrl read(const JsonReader& reader, const char* key);
QString write(const QUrl& url);

}  // namespace WireUrl
