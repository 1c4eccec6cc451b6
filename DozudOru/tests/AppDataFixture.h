#pragma once

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppSyncEngine.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/UserDefaults.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "api/records/AuthUser.h"
#include "l10n/engine/L10n.h"
#include "platform/async/CopyOf.h"
#include "platform/async/SharedOutcome.h"
#include "testing/InMemoryNetworkMonitor.h"
#include "testing/InMemoryNotificationCenter.h"
#include "store/LocalStore.h"
#include "testing/ManualClock.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace app_data_fixture {

// A sync engine whose runs follow a script: each run takes the next
// outcome (notices, or a failure), or succeeds with none. A gate, when set,
// keeps the next run waiting until it is opened; the device gate does the
// same to the device id.
class ScriptedSyncEngine final : public AppSyncEngine {
public:
    using Outcome = std::function<QStringList()>;

    std::deque<Outcome> outcomes;
    int syncs = 0;
    int resyncs = 0;
    std::optional<SharedOutcome<bool>> gate;
    std::optional<SharedOutcome<bool>> deviceGate;
    QString device = QStringLiteral("DEVICE-1");
    std::optional<QDateTime> lastSyncedAt;

    QCoro::Task<QStringList> sync() override
    {
        ++syncs;
        if (gate) {
            const SharedOutcome<bool> waiting = *gate;
            co_await waiting;
        }
        if (outcomes.empty())
            co_return QStringList();
        const Outcome next = outcomes.front();
        outcomes.pop_front();
        co_return next();
    }
    QCoro::Task<QStringList> resync() override
    {
        ++resyncs;
        co_return QStringList();
    }
    QCoro::Task<QString> deviceId() override
    {
        // Nothing of the engine is read after the wait: it may be gone then.
        const QString id = device;
        if (deviceGate) {
            const SharedOutcome<bool> waiting = *deviceGate;
            co_await waiting;
        }
        co_return id;
    }
    QCoro::Task<std::optional<QDateTime>> syncedAt() override { co_return copyOf(lastSyncedAt); }

    static Outcome offline()
    {
        return []() -> QStringList {
            throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("no route"));
        };
    }
    static Outcome cancelled()
    {
        return []() -> QStringList {
            throw ZazorClient::NetworkError(NetworkFailure::cancelled, QStringLiteral("cancelled"));
        };
    }
    static Outcome server(int status, QString message)
    {
        return [status, message]() -> QStringList {
            throw ZazorClient::APIError(status, QStringLiteral("refused"), message);
        };
    }
    static Outcome notices(QStringList texts)
    {
        return [texts] { return texts; };
    }
};

// The service as the application state's client meets it: answers scripted
// by method and path (without the base address), every request recorded.
struct ScriptedService {
    QList<ZazorClient::Request> requests;
    QHash<QString, std::function<ZazorClient::Response(const ZazorClient::Request&)>> routes;
    // When set, every answer waits until it is opened.
    std::optional<SharedOutcome<bool>> gate;
    // Answers to these requests (method and path) wait until theirs is opened.
    QHash<QString, SharedOutcome<bool>> held;

    void answer(const QString& methodAndPath, int status, const QByteArray& body)
    {
        routes.insert(methodAndPath, [status, body](const ZazorClient::Request&) { return ZazorClient::Response{status, body}; });
    }
    int count(const QString& methodAndPath) const
    {
        int n = 0;
        for (const ZazorClient::Request& request : requests)
            n += key(request) == methodAndPath ? 1 : 0;
        return n;
    }
    static QString key(const ZazorClient::Request& request)
    {
        return QString::fromLatin1(request.method) + QLatin1Char(' ') + request.url.path();
    }
    ZazorClient::LocalTransport transport()
    {
        return [this](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
            requests.append(request);
            if (gate) {
                const SharedOutcome<bool> waiting = *gate;
                co_await waiting;
            }
            if (const auto slow = held.constFind(key(request)); slow != held.cend()) {
                const SharedOutcome<bool> waiting = *slow;
                co_await waiting;
            }
            const auto route = routes.constFind(key(request));
            if (route == routes.cend())
                co_return ZazorClient::Response{404, R"({"error":{"code":"not_found","message":"Not found"}})"};
            co_return (*route)(request);
        };
    }
};

inline ZazorClient::Config testConfig()
{
    ZazorClient::Config config;
    config.baseURL = QUrl(QStringLiteral("https://service.test/"));
    config.appVersion = QStringLiteral("1.0.0");
    config.platform = QStringLiteral("macos");
    config.analyticsAllowed = [] { return false; };
    return config;
}

inline AuthUser localUser(const QString& id)
{
    return AuthUser(id, QString(), std::nullopt, std::nullopt, std::nullopt, QStringLiteral("user"),
                    QStringLiteral("active"));
}

// An application state over a temporary application-support folder, a
// manual clock, notifications and network in memory, a scripted engine and
// a scripted service. Analytics events are recorded instead of sent.
class AppDataTest : public ::testing::Test {
protected:
    TempDir folder;
    QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    ManualClock clock;
    InMemoryNotificationCenter notifications;
    InMemoryNetworkMonitor* network = nullptr;
    ScriptedSyncEngine* engine = nullptr;
    ScriptedService service;
    std::unique_ptr<QSettings> defaults;
    QList<QPair<QString, QJsonObject>> events;

    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
        defaults = std::make_unique<QSettings>(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        UserDefaults::setStandard(defaults.get());
        PushCenter::shared().setNotificationCenter(&notifications);
        notifications.setAuthorization(NotificationCenter::Authorization::authorized);
        AppAnalytics::resetThrottle();
        L10n::configure(QStringLiteral("en"), {});
        service.answer("POST /api/v1/account/merge", 200, R"({"aliases":[]})");
        service.answer("GET /api/v1/items/config", 200, R"({"maxSteps":50,"maxStepTitleLength":2000})");
        service.answer("PUT /api/v1/devices/DEVICE-1", 200, R"({"deviceId":"DEVICE-1"})");
        AppAnalytics::setRecorder([this](const QString& name, const QJsonObject& properties) {
            events.append({name, properties});
        });
    }

    void TearDown() override
    {
        AppAnalytics::setRecorder({});
        PushCenter::shared().setNotificationCenter(nullptr);
        UserDefaults::setStandard(nullptr);
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    AppData::Environment environment()
    {
        AppData::Environment env;
        env.clock = &clock;
        env.notifications = &notifications;
        env.defaults = defaults.get();
        env.makeNetworkMonitor = [this] {
            auto monitor = std::make_unique<InMemoryNetworkMonitor>();
            network = monitor.get();
            return monitor;
        };
        env.makeEngine = [this](LocalStore&, const ZazorClient&) {
            auto scripted = std::make_unique<ScriptedSyncEngine>();
            engine = scripted.get();
            return scripted;
        };
        return env;
    }

    ZazorClient client() { return ZazorClient(testConfig(), nullptr).onDevice(service.transport()); }

    std::unique_ptr<AppData> account(const QString& id = QStringLiteral("acc1"))
    {
        return std::make_unique<AppData>(id, client(), std::nullopt, environment());
    }
    std::unique_ptr<AppData> guest(const QString& id = QStringLiteral("guest1"))
    {
        return std::make_unique<AppData>(id, client(), localUser(id), environment());
    }

    QStringList eventOutcomes(const QString& name) const
    {
        QStringList outcomes;
        for (const auto& [event, properties] : events) {
            if (event == name)
                outcomes.append(properties.value(QStringLiteral("outcome")).toString());
        }
        return outcomes;
    }

    // The queued mutations, as JSON objects.
    static QList<QJsonObject> outbox(AppData& data)
    {
        QList<QJsonObject> bodies;
        for (const LocalStore::QueuedMutation& mutation : data.store().pending(1000))
            bodies.append(QJsonDocument::fromJson(mutation.body).object());
        return bodies;
    }

    // Today as its board: the pixel world on and one home island of the user's.
    void useTodaysBoard(AppData& data)
    {
        defaults->setValue("world.pixel.enabled", true);
        Space home;
        home.id = QStringLiteral("s1");
        home.owner = {QStringLiteral("user"), data.userId()};
        home.kind = QStringLiteral("home");
        home.name = QStringLiteral("Flat");
        data.store().saveSpaces({home});
    }

    // Runs whatever is due on the event loop (background syncs).
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

// An account's application state, made before each test and taken down
// after it.
class AppDataAccountTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
    }
    void TearDown() override
    {
        data.reset();
        AppDataTest::TearDown();
    }
};

// An account's application state for tests that edit stored items.
class AppDataEditTest : public AppDataAccountTest {
protected:
    // An item as the service sent it (version 7), stored without an outbox
    // entry.
    Item stored(const QString& id, QList<ItemStep> steps = {}, std::optional<Recurrence> recurrence = std::nullopt)
    {
        Item item;
        item.id = id;
        item.spaceId = QStringLiteral("space1");
        item.title = QStringLiteral("Water the plants");
        item.steps = steps;
        item.recurrence = recurrence;
        item.dueAt = QDateTime(QDate(2026, 1, 20), QTime(18, 0), Qt::UTC);
        item.createdBy = QStringLiteral("acc1");
        item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        item.version = 7;
        data->store().upsertItem(item);
        return item;
    }

    static ItemStep step(const QString& id, const QString& title, bool done = false)
    {
        return ItemStep{id, title, done, std::nullopt, std::nullopt};
    }
};

}  // namespace app_data_fixture
