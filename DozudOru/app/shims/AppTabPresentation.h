#pragma once

#include "ZazorKit/routes/AppTab.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// How a main tab presents itself: its localised title and its symbol.
namespace AppTabPresentation {

QString title(AppTab tab);
QString systemImage(AppTab tab);
// The entry in the middle of an odd list of at least three tabs; none otherwise.
std::optional<AppTab> middle(const QList<AppTab>& visible);

}  // namespace AppTabPresentation
