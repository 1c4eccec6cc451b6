#pragma once

#include <QtCore/QString>

#include <optional>

class AppData;
class LocalStore;

// The application's side of the widget exchange: the snapshot the widgets
// show and the actions they leave behind, for the account the bridge was
// set up for.
namespace WidgetBridge {

// Binds the exchange folder to the account (or guest workspace) the
// application now works for.
void activate(const QString& accountId);
std::optional<QString> activeAccount();

// Writes a fresh snapshot of the store for that user when the bridge serves
// it and the content changed; silent on failure.
void writeSnapshot(LocalStore& store, const QString& userId);
// Carries out the widgets' pending completions through the application
// state and acknowledges them.
void replayActions(AppData& data);

}  // namespace WidgetBridge
