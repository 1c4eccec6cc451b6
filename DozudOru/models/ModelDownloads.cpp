/*
 * Keeps a record per download under way in records_, under a random key, while progress, stalls,
 * proof and failures are kept by model id. download() and restore() add records and call start(),
 * whose transfer updates that state through its signals until finished() drops the record and
 * notes a failure or calls onInstalled. Changes of link or Wi-Fi choice go through
 * applyNetworkChoice(), which pauses or starts transfers while their records stay. Records are
 * saved when added and when dropped, so that the next run can resume them.
 */
#include "DozudOru/models/ModelDownloads.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "ZazorKit/models/ModelFileDownload.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/settings/SettingsWrite.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QUuid>

namespace model_downloads {

const QString wifiOnlyKey = QStringLiteral("ai.device.wifiOnly");
const QString recordsKey = QStringLiteral("ai.device.downloads");

// Narrows the transfer's failures to the kinds shown here: an http failure becomes network, and
// only a space failure carries its figures. Without a default, a compiler can warn when a kind is
// added.
ModelDownloads::Failure failureOf(const DeviceModels::Failure& failure)
{
    using Kind = ModelDownloads::Failure::Kind;
    switch (failure.kind) {
    case DeviceModels::Failure::Kind::space:
        return {Kind::space, failure.space};
    case DeviceModels::Failure::Kind::checksum:
        return {Kind::checksum, {}};
    case DeviceModels::Failure::Kind::http:
    case DeviceModels::Failure::Kind::network:
        break;
    }
    return {Kind::network, {}};
}

// The stored downloads under way: by download key, the usable model records.
QHash<QString, AiConfig::DeviceModel> storedRecords(const QSettings& defaults)
{
    QHash<QString, AiConfig::DeviceModel> records;
    const QJsonObject stored = QJsonDocument::fromJson(defaults.value(recordsKey).toByteArray()).object();
    for (auto entry = stored.begin(); entry != stored.end(); ++entry) {
        try {
            const AiConfig::DeviceModel model = AiConfig::DeviceModel::fromJson(entry.value());
            if (DeviceModels::isUsable(model))
                records.insert(entry.key(), model);
        } catch (const std::exception&) {
            // One record that does not read leaves the others.
        }
    }
    return records;
}

}  // namespace model_downloads

ModelDownloads::ModelDownloads(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment))
{
    wifiOnly_ = environment_.defaults->value(model_downloads::wifiOnlyKey, false).toBool();
    medium_ = environment_.medium ? environment_.medium() : NetworkMedium::unknown;
    // The downloads resume once the program is running, not inside its
    // start: after its first frame when a start waits for one (a transfer
    // sets up the network's secure transport, which the frame has no use for).
    if (AfterFirstPaint::isWaiting())
        AfterFirstPaint::later(this, [this] { restore(); });
    else
        QTimer::singleShot(0, this, &ModelDownloads::restore);
}

// Stops the transfers but neither drops nor saves: the settings still list the records, which lets
// the next run's restore() resume them.
ModelDownloads::~ModelDownloads()
{
    for (Running& running : records_) {
        if (running.transfer)
            running.transfer->cancel();
    }
}

void ModelDownloads::setWifiOnly(bool on)
{
    // Comes before the early return, so that the setting is brought in line even when the member
    // already holds the value.
    SettingsWrite::setIfChanged(*environment_.defaults, model_downloads::wifiOnlyKey, on);
    if (wifiOnly_ == on)
        return;
    wifiOnly_ = on;
    applyNetworkChoice();
    Q_EMIT changed();
}

void ModelDownloads::setMedium(NetworkMedium medium)
{
    if (medium_ == medium)
        return;
    medium_ = medium;
    applyNetworkChoice();
}

// Takes up the stored downloads again. One already under way or installed gets no record here, so
// the save() at the end clears its stored entry.
void ModelDownloads::restore()
{
    const QHash<QString, DeviceModel> stored = model_downloads::storedRecords(*environment_.defaults);
    if (stored.isEmpty())
        return;
    // Returning here skips save(), so the stored records stay for a later start.
    const std::optional<QString> folder = environment_.folder();
    if (!folder)
        return;
    for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry) {
        const DeviceModel& model = entry.value();
        if (keyOf(model) || DeviceModels::isInstalled(model, *folder))
            continue;
        DeviceModels::adoptLegacyPart(model, *folder);
        if (!QFileInfo::exists(DeviceModels::partFile(model, *folder))) {
            // Its bytes are gone: say so, so that it can be started again.
            failures_.insert(model.id, Failure{Failure::Kind::network, {}});
            continue;
        }
        records_.insert(entry.key(), Running{model, nullptr, false, 0});
        progress_.insert(model.id, 0);
        start(entry.key());
    }
    save();
    Q_EMIT changed();
}

// Adds a record once model, folder and space pass. Lack of space leaves a failure to show; the
// other refusals change nothing.
void ModelDownloads::download(const DeviceModel& model)
{
    if (!DeviceModels::isUsable(model) || keyOf(model))
        return;
    const std::optional<QString> folder = environment_.folder();
    if (!folder)
        return;
    failures_.remove(model.id);
    // Must come before the size is read; a missing part file counts as 0 bytes held.
    DeviceModels::adoptLegacyPart(model, *folder);
    const qint64 held = QFileInfo(DeviceModels::partFile(model, *folder)).size();
    const DeviceModels::Space space = environment_.availableBytes
                                          ? DeviceModels::Space(model.sizeBytes, held, environment_.availableBytes(*folder))
                                          : DeviceModels::space(model, *folder, held);
    if (!space.fits()) {
        failures_.insert(model.id, Failure{Failure::Kind::space, space});
        Q_EMIT changed();
        return;
    }
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    records_.insert(key, Running{model, nullptr, false, 0});
    save();
    // Set before start(), which can fail at once and drop the record; set afterwards, the progress
    // would be left behind. With 300 of 1200 bytes held it begins at 0.25. A part larger than the
    // model is capped at 1, and a size of 0 gives 0.
    progress_.insert(model.id, model.sizeBytes > 0 ? std::min(double(held) / double(model.sizeBytes), 1.0) : 0.0);
    start(key);
    Q_EMIT changed();
}

// Runs the record's transfer, or marks it as waiting until applyNetworkChoice() calls again. The
// key must be in records_, as operator[] would add an empty record for an unknown one.
void ModelDownloads::start(const QString& key)
{
    Running& running = records_[key];
    const std::optional<QString> folder = environment_.folder();
    if (!folder) {
        finished(key, running.generation, DeviceModels::Failure::network());
        return;
    }
    if (!linkAllowed()) {
        running.waiting = true;
        stalled_.insert(running.model.id);
        return;
    }
    running.waiting = false;
    // The counter goes up with each transfer, so a stall timer or finish signal from an earlier
    // one of this key does not match.
    const int generation = ++generations_;
    running.generation = generation;
    ModelFileDownload::Options options;
    options.idleTimeout = environment_.idleTimeout;
    options.availableBytes = environment_.availableBytes;
    auto* transfer = new ModelFileDownload(*environment_.network, running.model, *folder, options, this);
    running.transfer = transfer;
    const QString id = running.model.id;
    connect(transfer, &ModelFileDownload::progressed, this, [this, id](qint64, double fraction) {
        progress_.insert(id, fraction);
        stalled_.remove(id);
        Q_EMIT changed();
    });
    connect(transfer, &ModelFileDownload::flowing, this, [this, id] {
        if (stalled_.remove(id))
            Q_EMIT changed();
    });
    connect(transfer, &ModelFileDownload::verifying, this, [this, id] {
        verifying_.insert(id);
        Q_EMIT changed();
    });
    connect(transfer, &ModelFileDownload::finished, this,
            [this, key, generation](std::optional<DeviceModels::Failure> failure) { finished(key, generation, failure); });
    transfer->start();
    watchStall(key, generation);
}

// Checks once, stallAfter from now, whether bytes have come in since the start: a transfer that
// read 300 then and still reads 300 is marked as stalled, one at 301 is not. A file being verified
// receives nothing more and is left out.
void ModelDownloads::watchStall(const QString& key, int generation)
{
    const qint64 startedWith = records_.value(key).transfer ? records_.value(key).transfer->received() : 0;
    QTimer::singleShot(environment_.stallAfter, this, [this, key, generation, startedWith] {
        const auto running = records_.constFind(key);
        if (running == records_.cend() || running->generation != generation || !running->transfer)
            return;
        if (running->transfer->received() == startedWith && !verifying_.contains(running->model.id)) {
            stalled_.insert(running->model.id);
            Q_EMIT changed();
        }
    });
}

// Ends a record; no failure means success. A generation that does not match belongs to a paused or
// replaced transfer and is ignored.
void ModelDownloads::finished(const QString& key, int generation, const std::optional<DeviceModels::Failure>& failure)
{
    const auto running = records_.constFind(key);
    if (running == records_.cend() || running->generation != generation)
        return;
    const DeviceModel model = running->model;
    // Deleted later, because this can run inside the transfer's own finished signal.
    if (running->transfer)
        running->transfer->deleteLater();
    drop(key);
    if (failure) {
        failures_.insert(model.id, model_downloads::failureOf(*failure));
        track(false);
    } else {
        track(true);
    }
    Q_EMIT changed();
    if (!failure && onInstalled)
        onInstalled(model);
}

// The record is found by id or file, so the running model may have another id than the one passed.
// Outside a proof and without `discard`, the part file stays for a resume and an earlier failure
// stays listed.
void ModelDownloads::cancel(const DeviceModel& model, bool discard)
{
    const std::optional<QString> key = keyOf(model);
    // A file under proof is whole: cancelling it throws it away rather than
    // keeping it for a resume that would only prove it again. (A quit keeps
    // it, so that the next start proves and installs it.)
    std::optional<DeviceModel> underProof;
    if (key) {
        const Running running = records_.value(*key);
        if (verifying_.contains(running.model.id))
            underProof = running.model;
        if (const QPointer<ModelFileDownload> transfer = running.transfer) {
            transfer->cancel();
            transfer->deleteLater();
        }
        drop(*key);
    }
    const std::optional<QString> folder = discard || underProof ? environment_.folder() : std::nullopt;
    if (underProof && folder)
        QFile::remove(DeviceModels::partFile(*underProof, *folder));
    if (discard) {
        failures_.remove(model.id);
        if (folder)
            QFile::remove(DeviceModels::partFile(model, *folder));
    }
    Q_EMIT changed();
}

void ModelDownloads::removeAll(const std::function<bool(const QString& id)>& taken)
{
    // A copy, because cancel() takes records out of records_.
    const QList<Running> all = records_.values();
    for (const Running& running : all) {
        if (taken(running.model.id))
            cancel(running.model, true);
    }
    // Also reaches failures of models that have no record, which the loop above does not visit.
    failures_.removeIf([&](const QHash<QString, Failure>::iterator it) { return taken(it.key()); });
    save();
    Q_EMIT changed();
}

// Stops the transfer but keeps the record and its progress for a later start(). Raising the
// generation disowns the old transfer: a stall timer that carries 4 finds the record at 5 and does
// nothing.
void ModelDownloads::pause(const QString& key)
{
    Running& running = records_[key];
    if (running.transfer) {
        running.transfer->cancel();
        running.transfer->deleteLater();
        running.transfer = nullptr;
    }
    ++running.generation;
    running.waiting = true;
    stalled_.insert(running.model.id);
}

void ModelDownloads::applyNetworkChoice()
{
    const bool allowed = linkAllowed();
    bool touched = false;
    // keys() gives a copy, needed since start() drops the record when there is no folder.
    for (const QString& key : records_.keys()) {
        const Running& running = records_.value(key);
        // A file under proof is not moved.
        if (verifying_.contains(running.model.id))
            continue;
        if (!allowed && !running.waiting) {
            pause(key);
            touched = true;
        } else if (allowed && running.waiting) {
            start(key);
            touched = true;
        }
    }
    if (touched)
        Q_EMIT changed();
}

bool ModelDownloads::linkAllowed() const
{
    return !wifiOnly_ || NetworkMedia::allowsWifiOnly(medium_);
}

// Goes through the records, as their keys are random and say nothing of the model. Two ids with
// the same stem count as one file, so that it is not fetched twice at once.
std::optional<QString> ModelDownloads::keyOf(const DeviceModel& model) const
{
    for (auto entry = records_.cbegin(); entry != records_.cend(); ++entry) {
        if (entry->model.id == model.id || DeviceModels::stem(entry->model) == DeviceModels::stem(model))
            return entry.key();
    }
    return std::nullopt;
}

// Forgets the record and its per-model state, then saves. failures_ is left alone, since a failure
// is shown after its download has ended.
void ModelDownloads::drop(const QString& key)
{
    // Read before the removal, after which the key no longer leads to the id.
    const QString id = records_.value(key).model.id;
    records_.remove(key);
    progress_.remove(id);
    verifying_.remove(id);
    stalled_.remove(id);
    save();
}

// Writes key and model alone, waiting records included; progress and failures do not survive a
// restart.
void ModelDownloads::save()
{
    QJsonObject stored;
    for (auto entry = records_.cbegin(); entry != records_.cend(); ++entry)
        stored.insert(entry.key(), entry->model.toJson());
    environment_.defaults->setValue(model_downloads::recordsKey, QJsonDocument(stored).toJson(QJsonDocument::Compact));
}

// Called from finished(), so cancelled downloads and those refused for lack of space are not
// reported.
void ModelDownloads::track(bool success) const
{
    AppAnalytics::event(QStringLiteral("ai:settings_change"),
                        {{QStringLiteral("action"), QStringLiteral("download")},
                         {QStringLiteral("outcome"), success ? QStringLiteral("success") : QStringLiteral("failure")},
                         {QStringLiteral("mode"), QStringLiteral("local")}});
}
