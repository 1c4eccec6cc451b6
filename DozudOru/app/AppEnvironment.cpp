/*
 * Records the launch settings as properties of the application object, then derives the service
 * address, the client configuration and the preview checks from them on each call.
 * applyLaunchSettings needs the application object to exist and belongs before the first use of
 * the other functions: without the properties they fall back to the production address and version
 * 1.0.0. It also gives the chat file store its folder, limit and store gate as functions, so these
 * follow the current account and cache settings.
 */
#include "DozudOru/app/AppEnvironment.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/settings/StorageUsage.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "api/talk/TalkFileStore.h"

#include "BuildStamp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QVariant>

#ifndef ZAZOR_ENVIRONMENT
#define ZAZOR_ENVIRONMENT ""
#endif
#ifndef ZAZOR_BUNDLE_ID
#define ZAZOR_BUNDLE_ID "app.zazor.client"
#endif
#ifndef ZAZOR_URL_SCHEME
#define ZAZOR_URL_SCHEME ""
#endif

namespace app_environment {

const QString previewPrefix = QStringLiteral("app.zazor.mac-preview.");

// None without an application object, for an unset property and for one that is not text. Callers
// choose their own fallback.
std::optional<QString> textProperty(const char* key)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return std::nullopt;
    const QVariant value = app->property(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool analyticsAllowed()
{
    // Previews are ruled out first, whatever consent is stored.
    if (AppEnvironment::isDemoPreview() || AppEnvironment::isProductionPreview())
        return false;
    return AppAnalytics::consentAllowed();
}

}  // namespace app_environment

namespace AppEnvironment {

std::optional<QString> talkFileFolder()
{
    // Switched off, chat files are neither kept nor read from a copy.
    if (!StorageUsage::cacheEnabled(UserDefaults::standard()))
        return std::nullopt;
    const std::optional<QString> account = DeviceStorage::currentAccount();
    return account ? StorageUsage::talkFolder(*account) : std::nullopt;
}

// Notes the account and the change count when the step is made, and compares them only when the
// file is about to be stored. Reading them inside the lambda would compare the state with itself.
TalkFileStore::StoreStep talkFileStoreStep()
{
    const std::optional<QString> account = DeviceStorage::currentAccount();
    const quint64 seen = DeviceStorage::changeCount();
    return [account, seen](const std::function<void()>& store) {
        return DeviceStorage::whileUnchanged(account, seen, store);
    };
}

QString buildVersion()
{
    return QStringLiteral(ZAZOR_VERSION);
}

QString buildNumber()
{
    return QStringLiteral(ZAZOR_BUILD);
}

std::optional<QString> name()
{
    return app_environment::textProperty("ZazorEnvironment");
}

QUrl baseURL()
{
    // A missing or unknown word matches none of the cases and ends at the production address.
    const QString word = name().value_or(QString());
    if (word == QLatin1String("demo"))
        return QUrl(QStringLiteral("http://127.0.0.1:1/"));
    if (word == QLatin1String("local"))
        return QUrl(QStringLiteral("http://localhost:3000/"));
    if (word == QLatin1String("stage"))
        return QUrl(QStringLiteral("https://staging.zazor.app/"));
    return QUrl(QStringLiteral("https://zazor.app/"));
}

ZazorClient::Config clientConfig()
{
    ZazorClient::Config config;
    config.baseURL = baseURL();
    config.appVersion = app_environment::textProperty("CFBundleShortVersionString").value_or(QStringLiteral("1.0.0"));
    config.platform = QStringLiteral("macos");
    // Passed as a function, so that a changed consent can count without building a new client.
    config.analyticsAllowed = &app_environment::analyticsAllowed;
    return config;
}

bool isPreviewBundle(const QString& suffix)
{
    const std::optional<QString> identifier = app_environment::textProperty("CFBundleIdentifier");
    if (!identifier || !identifier->startsWith(app_environment::previewPrefix))
        return false;
    // The suffix may share the prefix's final dot: "app.zazor.mac-preview.demo"
    // is the demo preview.
    return identifier->endsWith(suffix);
}

bool isDemoPreview()
{
    // Both the word and the identifier must agree. The word "demo" in an ordinary build still
    // selects the demo address, but does not make it a demo preview.
    return name() == QLatin1String("demo") && isPreviewBundle(QStringLiteral(".demo"));
}

bool isProductionPreview()
{
    return name() == QLatin1String("prod-preview") && isPreviewBundle(QStringLiteral(".prod"));
}

void applyLaunchSettings(const QStringList& arguments)
{
    // Without an application object nothing is set, the chat file hooks included.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Sources are read from the weakest to the strongest, each replacing the word before it.
    QString word = QStringLiteral(ZAZOR_ENVIRONMENT);
    if (qEnvironmentVariableIsSet("ZAZOR_ENVIRONMENT"))
        word = qEnvironmentVariable("ZAZOR_ENVIRONMENT");
    // The last option wins: "--environment stage --environment=local" gives "local". A final
    // "--environment" with no word after it is ignored.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // The prefix has 14 characters, so "--environment=stage" leaves "stage".
        if (argument.startsWith(QLatin1String("--environment=")))
            word = argument.mid(int(qstrlen("--environment=")));
        else if (argument == QLatin1String("--environment") && i + 1 < arguments.size())
            word = arguments.at(++i);
    }
    if (!word.isEmpty())
        app->setProperty("ZazorEnvironment", word);
    app->setProperty("CFBundleIdentifier", QStringLiteral(ZAZOR_BUNDLE_ID));
    app->setProperty("CFBundleShortVersionString", buildVersion());
    if (!QStringLiteral(ZAZOR_URL_SCHEME).isEmpty())
        app->setProperty("ZazorURLScheme", QStringLiteral(ZAZOR_URL_SCHEME));
    // The store gets functions rather than values, because the account and the cache settings can
    // change after launch.
    TalkFileStore::setAccountFolder(&talkFileFolder);
    TalkFileStore::setLimit([] { return StorageUsage::cacheLimit(UserDefaults::standard()); });
    TalkFileStore::setStoreGate(&talkFileStoreStep);
}

}  // namespace AppEnvironment
