#pragma once

#include <QtCore/QUrl>

#include <optional>

// The program's own links that widget clicks open, in its URL scheme.
namespace WidgetLinks {

// The program itself, at whatever it shows: what a click on a part with no
// link of its own opens.
const QUrl& application();
const QUrl& today();
const QUrl& voice();
const QUrl& newItem();
const QUrl& habits();
// The item's screen; none when the identifier makes no valid link.
std::optional<QUrl> item(const QString& id);

}  // namespace WidgetLinks
