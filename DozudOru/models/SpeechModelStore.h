#pragma once

#include "ZazorKit/models/DeviceModels.h"
#include "ZazorKit/models/HuggingFaceModels.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class HttpTransport;
class ModelDownloads;
class QSettings;

// The speech model of this computer: the multilingual whisper models that
// the model hub's repository offers (its files with their sizes and
// SHA-256), the one the user chose, and its file in the models folder,
// fetched by the application's model downloads (resumed, proven by its
// digest, named by it, free space checked first) and removed like any
// other model file. The choice is kept in the settings, so that the
// recogniser finds the file without this store. Main thread only.
class SpeechModelStore : public QObject {
    Q_OBJECT
public:
    using DeviceModel = AiConfig::DeviceModel;
    using Folder = std::function<std::optional<QString>()>;

    // The hub repository whose files are offered.
    static const QString& repository();
    // Whether a model id names one of this store's models (and none of the
    // language models').
    static bool isSpeechModel(const QString& id);
    // The short name of a model ("base", "small-q5_1").
    static QString name(const DeviceModel& model);
    // Where the chosen model's file lies, whether it is there or not; none
    // without a choice or a models folder.
    static std::optional<QString> chosenFile(const QSettings& defaults,
                                             const std::optional<QString>& folder = DeviceModels::folderPath());

    // The chosen model's files in `folder`, whole and partial, whether
    // they are there or not; none without a choice.
    static QStringList chosenFiles(const QSettings& defaults, const QString& folder);

    explicit SpeechModelStore(QSettings& defaults, QObject* parent = nullptr, Folder folder = {});

    // The application's downloads: this store starts its model's there and
    // shows their progress.
    void attachDownloads(ModelDownloads& downloads);
    bool canDownload() const;

    // The models on offer, smallest first: the chosen one until the hub
    // was asked, then the hub's (with the chosen one kept when it has gone
    // from there).
    QList<DeviceModel> choices() const;
    bool isListing() const { return listing_; }
    // The hub was asked at least once and answered.
    bool wasListed() const { return listed_.size() > 0 || answered_; }
    // The hub's last answer did not come or did not read.
    bool listFailed() const { return listFailed_; }
    // Asks the hub for its models; nothing while a request runs.
    QCoro::Task<> list(HttpTransport& network, QUrl hub = HuggingFaceModels::hubAddress());

    const std::optional<DeviceModel>& chosen() const { return chosen_; }
    bool isInstalled(const DeviceModel& model) const;
    // The chosen model is on this computer.
    bool ready() const { return chosen_ && isInstalled(*chosen_); }
    std::optional<double> progress(const DeviceModel& model) const;
    bool isVerifying(const DeviceModel& model) const;
    bool isStalled(const DeviceModel& model) const;
    std::optional<QString> failureText(const DeviceModel& model) const;

    // Makes `model` the speech model and fetches it unless it is here.
    void choose(const DeviceModel& model);
    void cancelDownload(const DeviceModel& model);
    // Deletes the model's files and its download; the choice goes with it.
    void remove(const DeviceModel& model);

Q_SIGNALS:
    void changed();

private:
    void save();

    QSettings& defaults_;
    Folder folder_;
    QPointer<ModelDownloads> downloads_;
    QList<DeviceModel> listed_;
    bool listing_ = false;
    bool answered_ = false;
    bool listFailed_ = false;
    std::optional<DeviceModel> chosen_;
};
