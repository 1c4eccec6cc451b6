#pragma once

#include <QtCore/QString>

#include <optional>

// The folder shared by the application and the widgets, and the widget
// kinds. On Linux the folder lies in the user's data folder, named after the
// app group, readable by its owner only.
namespace WidgetShared {

// The build's app-group identifier (a build setting, with a built-in default).
QString appGroup();
// The exchange folder, made when missing; none when it cannot be had.
// Computed anew on every call.
std::optional<QString> folder();

inline const QString todayKind = QStringLiteral("app.zazor.widget.today");
inline const QString vovuvadoKind = QStringLiteral("app.zazor.widget.vovuvado");
inline const QString sayKind = QStringLiteral("app.zazor.widget.say");
inline const QString habitsKind = QStringLiteral("app.zazor.widget.habits");
inline const QString nextKind = QStringLiteral("app.zazor.widget.next");

}  // namespace WidgetShared
