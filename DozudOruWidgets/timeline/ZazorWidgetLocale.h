#pragma once

#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <QtCore/QStringList>

#include <optional>

// The widgets speak the language the application wrote into the snapshot.
namespace ZazorWidgetLocale {

// Switches the texts to the snapshot's language; without one the language
// stays as it is (the engine's initial Russian until a snapshot has named
// one).
void apply(const std::optional<WidgetSnapshot>& snapshot);
// The three sample task titles in the current language.
QStringList sampleTitles();

}  // namespace ZazorWidgetLocale
