#pragma once

#include "api/client/Cancellation.h"
#include "api/schema/Schemas/AnalyticsBatch.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Clock;

// Collects the program's product-analytics events ("area:action"), keeps them
// in a bounded queue that survives restarts in a JSON file, and uploads them
// in batches through the send operation the program installs. What may be
// collected and what may be sent is asked of two checks on every use.
//
// All of it runs on the main thread but the queue file's writes, which are
// encoded and saved on a worker (FileWriteBehind); an upload in flight lets
// other calls through, so the upload loop re-checks the permission and the
// generation (raised by discard) after every send before it changes anything.
class AnalyticsTracker final : public QObject {
    Q_OBJECT
public:
    using Batch = Components::Schemas::AnalyticsBatch;
    using Event = Batch::EventsPayloadPayload;
    // Uploads one batch; the account is that of the batch's events (none for
    // anonymous and guest events). Fails (throws) when the upload did not
    // succeed. `cancellation` ends the upload on the network: a refusal of
    // analytics cancels it, so that what the user just refused never arrives.
    using Cancellation = std::shared_ptr<ZazorClient::Cancellation>;
    using Send = std::function<QCoro::Task<>(Batch batch, std::optional<QString> accountId, Cancellation cancellation)>;
    using BatchSend = std::function<QCoro::Task<>(Batch batch)>;
    using Check = std::function<bool()>;

    // One queued event and the identity it is sent under.
    struct Queued {
        Event event;
        QString anonId;
        std::optional<QString> accountId;
        QString accessMode;

        bool operator==(const Queued&) const = default;

        // The queue file's form: the event's timestamp as ReferenceDate seconds.
        QJsonValue toJson() const;
        static Queued fromJson(const QJsonValue& value);
    };

    struct Config {
        QString anonId;
        std::optional<QString> appVersion;
        Components::Schemas::AnalyticsPlatform platform = Components::Schemas::AnalyticsPlatform::macos;
        std::optional<QString> appBuild;
        std::optional<QString> appChannel;
        std::optional<QString> locale;
        // The queue file; none keeps the queue in memory only.
        std::optional<QString> storePath;
        std::chrono::milliseconds flushDelay{5000};
        // May events be sent and errors recorded.
        Check isAllowed;
        // May events be recorded and kept; isAllowed when not given.
        Check mayCollect;
    };

    static constexpr int queueLimit = 200;
    static constexpr int batchLimit = 50;

    // Loads the queue file when collecting is allowed, deletes it otherwise;
    // during a start, once its first window has painted.
    AnalyticsTracker(Config config, Clock& clock, QObject* parent = nullptr);
    // Waits for the queue file's writes still on their way.
    ~AnalyticsTracker() override;

    // The queue file in the caches folder.
    static QString defaultStorePath();
    // Deletes the queue file of older versions (application data folder).
    static void removeLegacyStore();

    // Forgets everything queued and starts a new anonymous identity (the
    // given one, or a new random one).
    void discard(std::optional<QString> anonId = std::nullopt);
    void setLocale(QString locale);
    // Installs the send operation only; the identity stays as it is.
    void connect(BatchSend send);
    // Sets the identity and the send operation; a new identity records
    // "auth:session_ready" (with an account) or "guest:open" (a guest).
    void connect(QString anonId, std::optional<QString> accountId, QString accessMode, Send send);

    void track(const QString& event, const QJsonObject& properties = {});
    // A page view of a route template; the same route within a second once.
    void screen(const QString& route);
    // An exception event; the same type and message once in five minutes.
    void error(const QString& type, const QString& message, const std::optional<QString>& stack,
               const std::optional<QString>& route, bool handled);
    // Runs the upload loop now. Never fails.
    QCoro::Task<> flush();

    // The events held now (during a start, before the file's join them).
    const QList<Queued>& queue() const { return queue_; }
    const QString& anonId() const { return anonId_; }
    const std::optional<QString>& accountId() const { return accountId_; }
    const QString& accessMode() const { return accessMode_; }
    bool isConnected() const { return connected_; }
    bool isFlushing() const { return isFlushing_; }
    bool isFlushScheduled() const { return flushTask_.has_value(); }
    int failures() const { return failures_; }

private:
    // Reads the queue file, during a start only once the first window has
    // painted; the events tracked meanwhile come after those stored.
    void load();
    // Reads the stored queue, after the writes on their way: takeStored()
    // waits for them, takeStoredAside() reads once they are done.
    void takeStored();
    void takeStoredAside();
    void readStored();
    void adoptStored(QList<Queued> stored);
    // Writes the queue to its file, during a start only once the first
    // window has painted (the events of the start are written then).
    void persistQueue();
    void writeQueue();
    void removeStore();
    void scheduleFlush();
    QCoro::Task<> delayedFlush(std::chrono::milliseconds wait, quint64 task);
    // The front events that share the first one's identity, at most batchLimit.
    QList<Queued> frontBatch() const;
    Batch batchOf(const QList<Queued>& events) const;
    bool mayCollect() const { return mayCollect_(); }
    bool isAllowed() const { return isAllowed_(); }

    Clock& clock_;
    QString anonId_;
    std::optional<QString> accountId_;
    QString accessMode_ = QStringLiteral("anonymous");
    bool connected_ = false;
    Components::Schemas::AnalyticsPlatform platform_;
    std::optional<QString> appVersion_;
    std::optional<QString> appBuild_;
    std::optional<QString> appChannel_;
    std::optional<QString> locale_;
    std::optional<QString> storePath_;
    std::chrono::milliseconds flushDelay_;
    Check isAllowed_;
    Check mayCollect_;
    Send send_;
    QList<Queued> queue_;
    QHash<QString, QDateTime> errorsSeen_;
    std::optional<std::pair<QString, QDateTime>> lastScreen_;
    // The waiting delayed upload, by number; a task whose number is no longer
    // here was cancelled and ends when it wakes.
    std::optional<quint64> flushTask_;
    quint64 flushTasksStarted_ = 0;
    bool isFlushing_ = false;
    bool writeQueued_ = false;
    bool storedPending_ = false;
    // A read of the stored queue waits for the writes before it; the queue
    // is written once it is done.
    bool storedOnItsWay_ = false;
    bool writeAfterStored_ = false;
    int failures_ = 0;
    quint64 generation_ = 0;
    // The upload in flight, ended by discard().
    Cancellation upload_;
};
