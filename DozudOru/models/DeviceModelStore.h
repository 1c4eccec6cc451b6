#pragma once

#include "DozudOru/models/AiOfflinePolicy.h"
#include "llama-engine/LlamaEngine.h"
#include "system-model-engine/AppleModel.h"
#include "DozudOru/models/ModelDownloads.h"
#include "ZazorKit/assistant/LocalAssistantAnswer.h"
#include "ZazorKit/assistant/LocalAssistantContext.h"
#include "ZazorKit/assistant/LocalEdits.h"
#include "ZazorKit/assistant/LocalMessage.h"
#include "api/ai/AssistantEdit.h"
#include "api/records/AiConfig.h"
#include "api/records/Item.h"
#include "platform/async/SharedOutcome.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class LocalModel;
class QSettings;

// The on-device language models of this computer and their settings: the
// service's catalogue of models that fit here, the installed ones, the
// chosen one and the offline policy, and the two jobs they answer (the
// assistant's turn and the edit of one task by a phrase).
//
// An installed model file answers through llama.cpp: the store loads one
// engine at a time and keeps the last one loaded until the choice changes,
// the model goes or the computer overheats. The system's own model (id
// "apple") is not available on this platform.
// Main thread only; every setter notifies only on a change.
class DeviceModelStore : public QObject {
    Q_OBJECT
public:
    using DeviceModel = AiConfig::DeviceModel;

    // The id that stands for the system's own model in a device choice.
    static const QString& systemModelId();

    // Makes the engine of a model file; the default loads it into llama.cpp
    // with a context of 4096 tokens. Throws the engine's load failure.
    using Loader = std::function<QCoro::Task<std::shared_ptr<LocalModel>>(QString path)>;

    // The downloads of model files as the settings show them: by model id,
    // the fraction done of each running one, those being verified and those
    // waiting for the network.
    struct Downloads {
        bool wifiOnly = false;
        QHash<QString, double> progress;
        QSet<QString> verifying;
        QSet<QString> stalled;

        bool operator==(const Downloads&) const = default;
    };
    // The models folder; none when it cannot be had.
    using Folder = std::function<std::optional<QString>()>;

    // `folder` defaults to the application's own models folder (read
    // here, made by the downloads).
    explicit DeviceModelStore(QSettings& defaults, QObject* parent = nullptr, Folder folder = {});
    ~DeviceModelStore() override;

    // Applies the service's switches and catalogue; nothing without one.
    void update(const std::optional<AiConfig>& config);

    bool allowsCustom() const { return allowsCustom_; }
    bool allowsSystem() const { return allowsSystem_; }
    // The catalogue's models that fit this computer, in catalogue order.
    const QList<DeviceModel>& verified() const { return verified_; }
    // The verified models, then the user's own.
    QList<DeviceModel> models() const;
    // The ids of the models whose files are on this computer.
    const QSet<QString>& installed() const { return installed_; }
    bool isCustom(const DeviceModel& model) const;
    // The bytes the installed models' files take.
    qint64 usedBytes() const;

    // The model chosen for use without a connection; none: the main choice.
    const std::optional<QString>& offlineModelId() const { return offlineModelId_; }
    void setOfflineModelId(const std::optional<QString>& id);

    const Downloads& downloads() const { return downloads_; }
    // The text of each model's last failed download.
    const QHash<QString, QString>& downloadFailureTexts() const { return downloadFailures_; }
    void setWifiOnly(bool on);
    // Whether model files can be fetched (the downloads are attached).
    bool canDownload() const { return manager_ != nullptr; }
    // The application's one download manager: the store forwards the
    // user's downloads to it, shows its state and takes each model it
    // installed. It outlives the store.
    void attachDownloads(ModelDownloads& downloads);
    // The running downloads and the failures as shown (the attached
    // manager reports here; the gallery sets them directly).
    void setDownloadState(Downloads downloads, QHash<QString, QString> failures);
    // Recomputes the installed models from the models folder.
    void refresh();
    void download(const DeviceModel& model);
    // Keeps a model found on the model hub among the user's own and starts
    // its download. A known id with the same digest only downloads; one of
    // the user's own with another digest is replaced by the new file; the
    // catalogue's ids and a record whose file cannot be named take nothing.
    void addCustom(const DeviceModel& model);
    // Stops a running download; what was fetched stays for a resume.
    void cancelDownload(const DeviceModel& model);
    // Forgets the model: its download, its engine and file, its choice and,
    // for one of the user's own, the model itself.
    void remove(const DeviceModel& model);
    void removeAll();

    const std::optional<QString>& selectedId() const { return selectedId_; }
    void setSelectedId(const std::optional<QString>& id);
    AiOfflinePolicy offlinePolicy() const { return offlinePolicy_; }
    void setOfflinePolicy(AiOfflinePolicy policy);

    // The installed model in effect: the selected one, else the first.
    std::optional<DeviceModel> activeModel() const;
    // The model that answers without a connection: the preferred offline
    // one while it can answer here, else the model in effect.
    std::optional<QString> activeModelId() const;
    bool hasActiveModel() const { return activeModelId().has_value(); }
    AppleModel::Status systemModelStatus() const;
    bool usesSystemModel() const;
    // A model is in effect and can answer.
    bool modelReady() const;
    // The names of the model used offline and of the chosen one.
    std::optional<QString> activeModelName() const;
    std::optional<QString> selectedModelTitle() const;
    // On-device answers in progress.
    int thinking() const { return thinking_; }

    // A model's file was installed: it becomes the choice when none was made.
    void modelInstalled(const DeviceModel& model);

    // Installs `model`, answered by `engine`: one of the catalogue's, or else
    // the user's own.
    void installEngine(const DeviceModel& model, std::shared_ptr<LocalModel> engine);
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    // The model whose engine is held, and the one being loaded.
    const std::optional<QString>& loadedId() const { return loadedId_; }
    std::optional<QString> loadingId() const;

    // What the asking side sets to stop a job: it is noticed after every
    // wait, and ends a generation under way.
    using Cancellation = LlamaEngine::Cancellation;

    // The model a job runs on: the one `deviceId` names, or the one the
    // offline policy or the active model give, loaded when it is a model
    // file. None when no model can answer; throws the load's failure, or
    // HuggingFaceModels::Failure for a draft model that cannot answer alone,
    // or LlamaEngine::Cancelled once `cancellation` is set (a load it
    // started is then not kept).
    QCoro::Task<std::shared_ptr<LocalModel>> localModel(bool offline, std::optional<QString> deviceId,
                                                        std::shared_ptr<Cancellation> cancellation = {});

    // The assistant's turn on the model `deviceId` names, or the one the
    // offline policy or the active model give. None when no model can
    // answer; throws the engine's error, or LlamaEngine::Cancelled.
    QCoro::Task<std::optional<LocalAssistant::Answer>> answer(QString text, QStringList openTasks,
                                                              std::optional<QString> stats,
                                                              QList<LocalMessage> history,
                                                              LocalAssistant::Context context,
                                                              std::optional<QString> deviceId, bool offline,
                                                              std::shared_ptr<Cancellation> cancellation = {});
    // The edit of one of `items` that `text` asks for; none when no model
    // can answer or the answer is unusable; throws the engine's error, or
    // LlamaEngine::Cancelled.
    QCoro::Task<std::optional<AssistantEdit>> edit(QString text, LocalEdits::Action action, QList<Item> items,
                                                   bool offline, std::optional<QString> deviceId,
                                                   std::shared_ptr<Cancellation> cancellation = {});

    // The user's text for a failure of an on-device job.
    static QString failureText(const std::exception& error);
    // The user's text for a model file's failed download.
    static QString downloadFailureText(const ModelDownloads::Failure& failure);

Q_SIGNALS:
    void changed();
    void thinkingChanged();

private:
    bool inCatalogue(const QString& id) const;
    // The model a job runs on, by the rules of the offline policy.
    std::optional<QString> modelIdFor(bool offline, const std::optional<QString>& deviceId) const;
    // What a load hands to every request that waits for it.
    struct Loaded {
        std::shared_ptr<LocalModel> engine;
        std::exception_ptr failure;
    };
    struct Loading {
        QString id;
        SharedOutcome<Loaded> done;
        // Its model was removed meanwhile: the engine it yields is dropped.
        std::shared_ptr<bool> stale = std::make_shared<bool>(false);
    };
    QCoro::Task<std::shared_ptr<LocalModel>> loadedEngine(DeviceModel model, QString folder,
                                                          std::shared_ptr<Cancellation> cancellation);
    // Lets the held engine go (a new choice, a removed file, heat).
    void release();
    // Lets the engine of a removed model go, also the one still loading.
    void forgetEngine(const QString& id);
    // Releases the held engine when it is `failed` and the failure is heat.
    void releaseIfOverheated(const std::shared_ptr<LocalModel>& failed, std::exception_ptr failure);
    void setThinking(int thinking);
    void showDownloads();
    void saveCustom();
    // Gives a file of the earlier naming the model's own name once its
    // digest is proven, off the main thread, then refreshes.
    void adoptLegacyFile(const DeviceModel& model, const QString& folder);

    QSettings& defaults_;
    bool allowsCustom_ = false;
    bool allowsSystem_ = true;
    QList<DeviceModel> verified_;
    QList<DeviceModel> custom_;
    QSet<QString> installed_;
    // Records the user removed while another record of the same digest kept
    // their shared file: shown as not installed until downloaded again.
    QSet<QString> setAside_;
    std::optional<QString> selectedId_;
    AiOfflinePolicy offlinePolicy_ = AiOfflinePolicy::device;
    std::optional<QString> offlineModelId_;
    Downloads downloads_;
    QHash<QString, QString> downloadFailures_;
    Folder folder_;
    QPointer<ModelDownloads> manager_;
    QHash<QString, std::shared_ptr<LocalModel>> engines_;
    Loader loader_;
    std::shared_ptr<LocalModel> engine_;
    std::optional<QString> loadedId_;
    std::optional<Loading> loading_;
    int thinking_ = 0;
    QSet<QString> adopting_;
};
