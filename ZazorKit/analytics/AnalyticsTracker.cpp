#include "ZazorKit/analytics/AnalyticsTracker.h"

#include "ZazorKit/routes/ReferenceDate.h"
#include "ZazorKit/text/Graphemes.h"
#include "api/client/Json.h"
#include "platform/clock/Clock.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/files/FileWriteBehind.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QUuid>

namespace analytics_tracker {

using Batch = AnalyticsTracker::Batch;
using Event = AnalyticsTracker::Event;

// The free-form properties of an event as the batch record holds them.
Event::PropertiesPayload propertiesOf(const QJsonObject& object)
{
    Event::PropertiesPayload properties;
    for (auto it = object.begin(); it != object.end(); ++it)
        properties.additionalProperties.insert(it.key(), it.value());
    return properties;
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Events that go out without the user's identity, whoever is signed in.
bool isAnonymousEvent(const QString& event, const QJsonObject& properties)
{
    if (event.startsWith(QLatin1String("ai:")) || event.startsWith(QLatin1String("voice:")))
        return true;
    const QJsonValue feature = properties.value(QLatin1String("feature"));
    return event == QLatin1String("workflow:failure")
        && (feature == QJsonValue(QStringLiteral("ai")) || feature == QJsonValue(QStringLiteral("voice")));
}

// An event as the queue file keeps it: its timestamp as ReferenceDate seconds.
QJsonValue eventToFile(const Event& event)
{
    JsonWriter writer;
    writer.set("event", event.event).set("properties", event.properties);
    if (event.timestamp)
        writer.set("timestamp", ReferenceDate::seconds(*event.timestamp));
    return writer.set("uuid", event.uuid);
}

Event eventFromFile(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("EventsPayloadPayload"));
    Event event{r.string("event"), r.optRecord<Event::PropertiesPayload>("properties"), std::nullopt, r.optString("uuid")};
    if (const std::optional<double> seconds = r.optNumber("timestamp")) {
        event.timestamp = ReferenceDate::date(*seconds);
        if (!event.timestamp) {
            JsonDecodingError error = JsonDecodingError::dataCorrupted(QStringLiteral("date out of range"));
            error.prependPath(QStringLiteral("timestamp"));
            throw error;
        }
    }
    return event;
}

// The queue of a file: wrapped events, else the bare events of older
// versions under the given identifier; none when it reads as neither.
std::optional<QList<AnalyticsTracker::Queued>> queueFromFile(const QByteArray& bytes, const QString& anonId)
{
    try {
        return JsonReader::decode<QList<AnalyticsTracker::Queued>>(bytes);
    } catch (const JsonDecodingError&) {
    }
    try {
        QList<AnalyticsTracker::Queued> queue;
        for (const QJsonValue& value : JsonReader::decode<QJsonArray>(bytes))
            queue.append({eventFromFile(value), anonId, std::nullopt, QStringLiteral("anonymous")});
        return queue;
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

template <class E> std::optional<E> knownWord(const std::optional<QString>& word)
{
    return word ? Components::Schemas::fromRaw<E>(*word) : std::nullopt;
}

// The queue an earlier run left in the file at `path`, each event with an
// identifier: uploaded events leave the queue by it, and one without it
// would be sent again and again.
QList<AnalyticsTracker::Queued> storedQueue(const QString& path, const QString& anonId)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    using Queue = QList<AnalyticsTracker::Queued>;
    Queue stored = queueFromFile(file.readAll(), anonId).value_or(Queue());
    for (AnalyticsTracker::Queued& queued : stored) {
        if (!queued.event.uuid)
            queued.event.uuid = newUuid();
    }
    return stored;
}

}  // namespace analytics_tracker

QJsonValue AnalyticsTracker::Queued::toJson() const
{
    return JsonWriter()
        .set("event", analytics_tracker::eventToFile(event))
        .set("anonId", anonId)
        .set("accountId", accountId)
        .set("accessMode", accessMode);
}

AnalyticsTracker::Queued AnalyticsTracker::Queued::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Queued"));
    Event event;
    try {
        event = analytics_tracker::eventFromFile(r.raw("event"));
    } catch (JsonDecodingError& error) {
        error.prependPath(QStringLiteral("event"));
        throw;
    }
    return {event, r.string("anonId"), r.optString("accountId"), r.string("accessMode")};
}

AnalyticsTracker::AnalyticsTracker(Config config, Clock& clock, QObject* parent)
    : QObject(parent),
      clock_(clock),
      anonId_(std::move(config.anonId)),
      platform_(config.platform),
      appVersion_(std::move(config.appVersion)),
      appBuild_(std::move(config.appBuild)),
      appChannel_(std::move(config.appChannel)),
      locale_(std::move(config.locale)),
      storePath_(std::move(config.storePath)),
      flushDelay_(config.flushDelay),
      isAllowed_(config.isAllowed ? std::move(config.isAllowed) : Check([] { return false; })),
      mayCollect_(config.mayCollect ? std::move(config.mayCollect) : isAllowed_)
{
    load();
}

// The file is left as the tracker last asked: whoever owns its folder may
// remove it once the tracker is gone.
AnalyticsTracker::~AnalyticsTracker()
{
    if (!storePath_)
        return;
    // The stored queue still on its way is read now, and the events that
    // waited for it are written after it.
    if (std::exchange(storedOnItsWay_, false))
        takeStored();
    if (std::exchange(writeAfterStored_, false))
        writeQueue();
    FileWriteBehind::settle();
}

QString AnalyticsTracker::defaultStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/analytics-opt-in-v1.json");
}

void AnalyticsTracker::removeLegacyStore()
{
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                  + QStringLiteral("/analytics-queue.json"));
}

void AnalyticsTracker::load()
{
    if (!storePath_)
        return;
    storedPending_ = true;
    // A full queue takes a millisecond or two to decode: during a start the
    // window is drawn first, and the start's own events join those stored.
    if (AfterFirstPaint::isWaiting())
        AfterFirstPaint::run(this, [this] { takeStoredAside(); });
    else
        takeStored();
}

void AnalyticsTracker::takeStored()
{
    if (!storedPending_)
        return;
    // Another tracker's last write may still be on its way to the file.
    if (mayCollect())
        FileWriteBehind::settle();
    readStored();
}

// A write still on its way is flushed to the disk before the file is read,
// which on a busy disk takes long: during a start the file is read and
// decoded on the file writer once its writes are done, the window's thread
// going on meanwhile, and the queue is written only after it is taken.
void AnalyticsTracker::takeStoredAside()
{
    if (!storedPending_ || std::exchange(storedOnItsWay_, true))
        return;
    // The worker reads only the copies; the tracker is reached on its own
    // thread, and only while it lives.
    FileWriteBehind::readAfterSaves(this, [this, path = *storePath_, anonId = anonId_] {
        return [this, stored = analytics_tracker::storedQueue(path, anonId)]() mutable {
            if (!std::exchange(storedOnItsWay_, false))
                return;
            if (std::exchange(storedPending_, false)) {
                if (mayCollect())
                    adoptStored(std::move(stored));
                else
                    removeStore();
            }
            // The write, a turn later: one piece a turn, as the start's others.
            if (writeAfterStored_)
                QTimer::singleShot(0, this, [this] {
                    if (std::exchange(writeAfterStored_, false))
                        writeQueue();
                });
        };
    });
}

void AnalyticsTracker::readStored()
{
    if (!std::exchange(storedPending_, false))
        return;
    if (!mayCollect()) {
        removeStore();
        return;
    }
    adoptStored(analytics_tracker::storedQueue(*storePath_, anonId_));
}

void AnalyticsTracker::adoptStored(QList<Queued> stored)
{
    if (stored.isEmpty())
        return;
    // What earlier runs queued is kept whole, even past the limit: only a
    // new event makes room, one at a time.
    stored.append(queue_);
    queue_ = std::move(stored);
    scheduleFlush();
}

void AnalyticsTracker::persistQueue()
{
    if (!AfterFirstPaint::isWaiting()) {
        writeQueue();
        return;
    }
    if (std::exchange(writeQueued_, true))
        return;
    AfterFirstPaint::run(this, [this] {
        writeQueued_ = false;
        writeQueue();
    });
}

void AnalyticsTracker::writeQueue()
{
    if (!storePath_)
        return;
    // What the file holds is read before it is written over.
    if (storedOnItsWay_) {
        writeAfterStored_ = true;
        return;
    }
    writeAfterStored_ = false;
    takeStored();
    if (!mayCollect() || queue_.isEmpty()) {
        removeStore();
        return;
    }
    // Every event writes the queue: the file is encoded and saved aside.
    FileWriteBehind::save(*storePath_, [queue = queue_] { return JsonWriter::serialize(queue); });
}

void AnalyticsTracker::removeStore()
{
    if (storePath_)
        FileWriteBehind::remove(*storePath_);
}

void AnalyticsTracker::discard(std::optional<QString> anonId)
{
    ++generation_;
    if (upload_)
        std::exchange(upload_, {})->cancel();
    flushTask_.reset();
    storedPending_ = false;
    queue_.clear();
    errorsSeen_.clear();
    lastScreen_.reset();
    failures_ = 0;
    connected_ = false;
    anonId_ = anonId ? *anonId : analytics_tracker::newUuid();
    accountId_.reset();
    accessMode_ = QStringLiteral("anonymous");
    send_ = nullptr;
    removeStore();
}

void AnalyticsTracker::setLocale(QString locale)
{
    locale_ = std::move(locale);
}

void AnalyticsTracker::connect(BatchSend send)
{
    send_ = [send = std::move(send)](Batch batch, std::optional<QString>, Cancellation) { return send(std::move(batch)); };
    scheduleFlush();
}

void AnalyticsTracker::connect(QString anonId, std::optional<QString> accountId, QString accessMode, Send send)
{
    const bool changed = !connected_ || anonId != anonId_ || accountId != accountId_ || accessMode != accessMode_;
    anonId_ = std::move(anonId);
    accountId_ = std::move(accountId);
    accessMode_ = std::move(accessMode);
    send_ = std::move(send);
    connected_ = true;
    if (changed) {
        lastScreen_.reset();
        if (accountId_)
            track(QStringLiteral("auth:session_ready"));
        else if (accessMode_ == QLatin1String("guest"))
            track(QStringLiteral("guest:open"));
    }
    scheduleFlush();
}

void AnalyticsTracker::track(const QString& event, const QJsonObject& properties)
{
    if (!mayCollect())
        return;
    if (queue_.size() >= queueLimit)
        queue_.removeFirst();
    const Event record{event, analytics_tracker::propertiesOf(properties), clock_.now(), analytics_tracker::newUuid()};
    if (analytics_tracker::isAnonymousEvent(event, properties))
        queue_.append({record, analytics_tracker::newUuid(), std::nullopt, QStringLiteral("anonymous")});
    else
        queue_.append({record, anonId_, accountId_, accessMode_});
    persistQueue();
    scheduleFlush();
}

void AnalyticsTracker::screen(const QString& route)
{
    if (!mayCollect() || route == QLatin1String("/ai") || route == QLatin1String("/items/:id"))
        return;
    const QDateTime now = clock_.now();
    if (lastScreen_ && lastScreen_->first == route && lastScreen_->second.msecsTo(now) < 1000)
        return;
    lastScreen_ = std::make_pair(route, now);
    track(QStringLiteral("$pageview"), {{QStringLiteral("route"), route}});
}

void AnalyticsTracker::error(const QString& type, const QString& message, const std::optional<QString>& stack,
                             const std::optional<QString>& route, bool handled)
{
    if (!isAllowed())
        return;
    const QDateTime now = clock_.now();
    const QString key = type + QLatin1Char(':') + Graphemes::prefix(message, 120);
    const auto seen = errorsSeen_.constFind(key);
    if (seen != errorsSeen_.constEnd() && seen.value().msecsTo(now) < 300 * 1000)
        return;
    errorsSeen_.insert(key, now);
    QJsonObject properties{{QStringLiteral("$exception_type"), Graphemes::prefix(type, 80)},
                           {QStringLiteral("$exception_message"), Graphemes::prefix(message, 300)},
                           {QStringLiteral("handled"), handled}};
    if (stack)
        properties.insert(QStringLiteral("$exception_stack"), Graphemes::prefix(*stack, 4000));
    if (route)
        properties.insert(QStringLiteral("route"), *route);
    track(QStringLiteral("$exception"), properties);
}

void AnalyticsTracker::scheduleFlush()
{
    if (!isAllowed() || !send_ || flushTask_ || queue_.isEmpty())
        return;
    using std::chrono::seconds;
    // After failures: 10, 20, 40 and then 60 seconds.
    const std::chrono::milliseconds wait =
        failures_ == 0 ? flushDelay_ : std::chrono::milliseconds(std::min(seconds(5 << failures_), seconds(60)));
    const quint64 task = ++flushTasksStarted_;
    flushTask_ = task;
    // Runs on by itself; the task object is not needed to keep it going.
    [[maybe_unused]] QCoro::Task<> running = delayedFlush(wait, task);
}

QCoro::Task<> AnalyticsTracker::delayedFlush(std::chrono::milliseconds wait, quint64 task)
{
    const QPointer<AnalyticsTracker> self(this);
    co_await clock_.sleep(wait);
    if (!self || flushTask_ != task)
        co_return;
    flushTask_.reset();
    co_await flush();
}

QCoro::Task<> AnalyticsTracker::flush()
{
    flushTask_.reset();
    if (!isAllowed() || !send_ || isFlushing_)
        co_return;
    // What the file holds goes out too; only an upload reads it ahead.
    takeStored();
    const QPointer<AnalyticsTracker> self(this);
    const quint64 generation = generation_;
    isFlushing_ = true;
    while (isAllowed() && generation_ == generation && !queue_.isEmpty()) {
        const QList<Queued> events = frontBatch();
        // A copy: the operation must outlive its run even if connect() or
        // discard() replaces it meanwhile.
        const Send send = send_;
        const Cancellation upload = std::make_shared<ZazorClient::Cancellation>();
        upload_ = upload;
        bool sent = true;
        try {
            co_await send(batchOf(events), events.first().accountId, upload);
        } catch (...) {
            sent = false;
        }
        if (!self)
            co_return;
        if (upload_ == upload)
            upload_.reset();
        if (!sent) {
            if (generation_ == generation)
                failures_ = std::min(failures_ + 1, 4);
            break;
        }
        if (!isAllowed() || generation_ != generation)
            break;
        QSet<QString> uuids;
        for (const Queued& queued : events)
            uuids.insert(queued.event.uuid.value_or(QString()));
        queue_.removeIf([&uuids](const Queued& queued) { return queued.event.uuid && uuids.contains(*queued.event.uuid); });
        failures_ = 0;
        persistQueue();
    }
    persistQueue();
    isFlushing_ = false;
    scheduleFlush();
}

QList<AnalyticsTracker::Queued> AnalyticsTracker::frontBatch() const
{
    const Queued& first = queue_.first();
    QList<Queued> batch{first};
    for (qsizetype i = 1; i < queue_.size() && batch.size() < batchLimit; ++i) {
        const Queued& next = queue_.at(i);
        if (next.anonId != first.anonId || next.accountId != first.accountId || next.accessMode != first.accessMode)
            break;
        batch.append(next);
    }
    return batch;
}

AnalyticsTracker::Batch AnalyticsTracker::batchOf(const QList<Queued>& events) const
{
    const Queued& first = events.first();
    Batch batch;
    batch.anonId = first.anonId;
    batch.platform = platform_;
    batch.accessMode = Components::Schemas::fromRaw<Batch::AccessModePayload>(first.accessMode);
    batch.linkIdentity = first.accountId.has_value();
    batch.appVersion = appVersion_;
    batch.appBuild = appBuild_;
    batch.appChannel = analytics_tracker::knownWord<Batch::AppChannelPayload>(appChannel_);
    batch.locale = analytics_tracker::knownWord<Batch::LocalePayload>(locale_);
    for (const Queued& queued : events)
        batch.events.append(queued.event);
    return batch;
}
