#pragma once

#include "ZazorKit/models/DeviceModels.h"
#include "platform/network/NetworkMedium.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <optional>

class HttpTransport;
class ModelFileDownload;
class QSettings;

// The downloads of model files, for the whole application: one transfer
// per model through ModelFileDownload, resumed from its ".part" file after
// an error, a pause or a restart of the program (the running ones are kept
// in the settings), with per-model progress, failures, verification and
// stalls for the screens, and a hook for each model installed.
//
// "Wi-Fi only" lets Wi-Fi, wired and unnamed links through; on a mobile or
// Bluetooth link the downloads wait (shown as stalled) and go on by
// themselves once the link changes. Main thread only.
class ModelDownloads : public QObject {
    Q_OBJECT
public:
    using DeviceModel = AiConfig::DeviceModel;

    // What the last download of a model ended with.
    struct Failure {
        enum class Kind { space, checksum, network };
        Kind kind = Kind::network;
        DeviceModels::Space space;
        bool operator==(const Failure&) const = default;
    };

    struct Environment {
        QSettings* defaults = nullptr;
        HttpTransport* network = nullptr;
        // The models folder; none when it cannot be had.
        std::function<std::optional<QString>()> folder;
        // The link in use now.
        std::function<NetworkMedium()> medium;
        // A transfer with no byte this long after its start counts as stalled.
        std::chrono::milliseconds stallAfter{std::chrono::seconds(20)};
        // The idle time-out of each transfer and the free-space reading
        // (tests shorten or replace them).
        std::chrono::milliseconds idleTimeout{std::chrono::seconds(60)};
        std::function<std::optional<qint64>(const QString&)> availableBytes;
    };

    explicit ModelDownloads(Environment environment, QObject* parent = nullptr);
    ~ModelDownloads() override;

    bool wifiOnly() const { return wifiOnly_; }
    void setWifiOnly(bool on);
    // The link changed (the application tells; tests too).
    void setMedium(NetworkMedium medium);

    const QHash<QString, double>& progress() const { return progress_; }
    const QHash<QString, Failure>& failures() const { return failures_; }
    const QSet<QString>& verifying() const { return verifying_; }
    const QSet<QString>& stalled() const { return stalled_; }

    // Called after a verified file took its final name.
    std::function<void(const DeviceModel&)> onInstalled;

    // Starts or resumes the model's download; nothing while one of the same
    // id or file runs. The outcome shows in the state.
    void download(const DeviceModel& model);
    // Stops the model's download; `discard` also deletes what was received,
    // as does a cancel while the finished file is being verified.
    void cancel(const DeviceModel& model, bool discard = false);
    // Stops and discards the downloads of the models whose ids `taken`
    // names, and forgets their failures; the others go on.
    void removeAll(const std::function<bool(const QString& id)>& taken);

Q_SIGNALS:
    void changed();

private:
    struct Running {
        DeviceModel model;
        QPointer<ModelFileDownload> transfer;
        // Held back by "Wi-Fi only" on this link.
        bool waiting = false;
        int generation = 0;
    };

    void restore();
    void start(const QString& key);
    void pause(const QString& key);
    void finished(const QString& key, int generation, const std::optional<DeviceModels::Failure>& failure);
    void watchStall(const QString& key, int generation);
    void applyNetworkChoice();
    bool linkAllowed() const;
    std::optional<QString> keyOf(const DeviceModel& model) const;
    void drop(const QString& key);
    void save();
    void track(bool success) const;

    Environment environment_;
    bool wifiOnly_ = false;
    NetworkMedium medium_ = NetworkMedium::unknown;
    QHash<QString, Running> records_;
    QHash<QString, double> progress_;
    QHash<QString, Failure> failures_;
    QSet<QString> verifying_;
    QSet<QString> stalled_;
    int generations_ = 0;
};
