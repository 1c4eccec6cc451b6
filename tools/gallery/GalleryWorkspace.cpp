#include "tools/gallery/GalleryWorkspace.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppSyncEngine.h"
#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/session/KeychainStore.h"
#include "ZazorKit/session/Session.h"
#include "platform/files/FileWriteBehind.h"
#include "testing/InMemoryNetworkMonitor.h"
#include "testing/InMemoryNotificationCenter.h"
#include "platform/settings/SettingsWrite.h"
#include "tools/gallery/GallerySecrets.h"

namespace {

// Fixture pictures never synchronise.
class IdleSyncEngine final : public AppSyncEngine {
public:
    QCoro::Task<QStringList> sync() override { co_return QStringList(); }
    QCoro::Task<QStringList> resync() override { co_return QStringList(); }
    QCoro::Task<QString> deviceId() override { co_return QStringLiteral("GALLERY"); }
    QCoro::Task<std::optional<QDateTime>> syncedAt() override { co_return std::nullopt; }
};

ZazorClient::Config galleryConfig()
{
    ZazorClient::Config config;
    config.baseURL = QUrl(QStringLiteral("https://gallery.invalid/"));
    config.appVersion = QStringLiteral("1.0.0");
    config.platform = QStringLiteral("macos");
    config.analyticsAllowed = [] { return false; };
    return config;
}

} // namespace

// folder_ is declared before defaults_, so the folder exists when the settings file is named.
GalleryWorkspace::GalleryWorkspace()
    : defaults_(folder_.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat),
      notifications_(std::make_unique<InMemoryNotificationCenter>())
{
    qputenv("XDG_DATA_HOME", folder_.filePath(QStringLiteral("data")).toUtf8());
    // Written as the application's own defaults are.
    SettingsWrite::saveBehind(defaults_);
    // The standard defaults are one pointer for the process, and the destructor clears it: two
    // workspaces alive at once would disturb each other.
    UserDefaults::setStandard(&defaults_);
}

GalleryWorkspace::~GalleryWorkspace()
{
    // The state goes first, as it was given pointers to the defaults and notifications and a
    // transport into service_.
    data_.reset();
    UserDefaults::setStandard(nullptr);
    // The defaults' last write, before their folder goes.
    FileWriteBehind::settle();
}

AppData& GalleryWorkspace::data()
{
    return make(false);
}

AppData& GalleryWorkspace::guestData()
{
    return make(true);
}

AppData& GalleryWorkspace::make(bool guest)
{
    // The first call decides between guest and account; later calls give the same state whatever
    // they ask for.
    if (!data_) {
        AppData::Environment environment;
        environment.notifications = notifications_.get();
        environment.defaults = &defaults_;
        environment.makeNetworkMonitor = [] { return std::make_unique<InMemoryNetworkMonitor>(); };
        environment.makeEngine = [](LocalStore&, const ZazorClient&) { return std::make_unique<IdleSyncEngine>(); };
        const ZazorClient client = ZazorClient(galleryConfig(), nullptr).onDevice(service_.transport());
        const QString id = QStringLiteral("gallery");
        std::optional<AuthUser> local;
        if (guest)
            local = AuthUser(id, QString(), std::nullopt, std::nullopt, std::nullopt, QStringLiteral("user"),
                             QStringLiteral("active"));
        data_ = std::make_unique<AppData>(id, client, local, environment);
    }
    return *data_;
}

Session* GalleryWorkspace::guestSession(QObject* owner)
{
    // Goes through data(), so a guest state exists here only if guestData() was called before.
    const ZazorClient client = data().client();
    auto* made = new Session(KeychainStore(QStringLiteral("app.zazor.gallery"), false, std::make_shared<GallerySecrets>()),
                             &UserDefaults::standard(), [client](ZazorClient::Auth) { return client; }, data().clock());
    made->setParent(owner);
    made->startLocal();
    made->useLocalClient(client);
    return made;
}
