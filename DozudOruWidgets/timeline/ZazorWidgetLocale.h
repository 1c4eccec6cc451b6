#pragma once

#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <QtCore/QStringList>

#include <optional>

// The widgets speak the language the application wrote into the snapshot.
namespace ZazorWidgetLocale {

// Switches the texts to the snapshot's language; without one the language
// stays as it is.
void apply(const std::optional<WidgetSnapshot>& snapshot);
// At the start of the host and of the widgets: the snapshot's language, or
// without one the desktop's (`deviceLanguage`, by default the one the
// system prefers), so that a desktop in English is not spoken to in
// Russian before the program has written its first snapshot.
void begin(const std::optional<WidgetSnapshot>& snapshot);
void begin(const std::optional<WidgetSnapshot>& snapshot, const QString& deviceLanguage);
// The three sample task titles in the current language.
QStringList sampleTitles();

}  // namespace ZazorWidgetLocale
