#pragma once

#include "api/client/ZazorClient.h"
#include "api/talk/TalkFileStore.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <optional>

// Which service the application talks to, and the client configuration every
// client of the application is built with. The build's settings stand where
// a bundle keeps its keys: properties of the application object named
// "ZazorEnvironment", "CFBundleIdentifier" and "CFBundleShortVersionString",
// set once at launch (applyLaunchSettings). Everything is computed afresh
// from them on every call.
//
//   environment word   service                         preview build
//   "demo"             http://127.0.0.1:1 (no service)  identifier ends ".demo"
//   "local"            http://localhost:3000            never
//   "stage"            the staging host                 never
//   "prod-preview"     the production host              identifier ends ".prod"
//   anything else      the production host              never
//
// Preview builds carry the identifier prefix "app.zazor.mac-preview."; in
// both of them analytics is off.
namespace AppEnvironment {

// The version of this build, the project's.
QString buildVersion();
// The build: the commit the program was built from.
QString buildNumber();
// The environment word, or none when unset or not text.
std::optional<QString> name();
QUrl baseURL();
ZazorClient::Config clientConfig();
bool isDemoPreview();
bool isProductionPreview();
// A preview build whose identifier ends with `suffix`; no without an identifier.
bool isPreviewBundle(const QString& suffix);
// The folder of the chat files kept for the account the application works
// for: "talk" in the account's cache folder; none without an account.
std::optional<QString> talkFileFolder();
// How a chat file's download is stored: only while the account it began
// for is still current and its files were not cleared meanwhile.
TalkFileStore::StoreStep talkFileStoreStep();

// Sets the application object's properties from the build's settings, with
// the environment word taken, in this order, from the command line
// ("--environment <word>" or "--environment=<word>"), the variable
// ZAZOR_ENVIRONMENT and the build setting of the same name.
void applyLaunchSettings(const QStringList& arguments);

}  // namespace AppEnvironment
