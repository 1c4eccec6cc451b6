#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// The three sections of the watch face, reached by "zazor-watch://<id>".
enum class WatchSection { tasks, schedule, habits };

namespace WatchSections {
QList<WatchSection> allCases();
QString id(WatchSection section);
QString title(WatchSection section);
QUrl url(WatchSection section);
// Only "zazor-watch://<id>" exactly, the id in its own case, with no path,
// query or fragment. Taken as text, because QUrl folds the host's case.
std::optional<WatchSection> fromUrl(const QString& url);
}  // namespace WatchSections
