/*
 * Keeps the language models that can answer on this computer: which are known, which are
 * installed, which is chosen, and the one loaded engine held in memory. The known ones are the
 * configuration's catalogue and the user's own list; both are kept in QSettings along with the
 * choices. An attached manager does the downloads, and its state is copied here for display.
 * answer and edit pick a model id, get its engine through localModel and loadedEngine, and run the
 * request on it. The store may be destroyed while these coroutines wait, so they check a QPointer
 * before using members again.
 */
#include "DozudOru/models/DeviceModelStore.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/models/ModelDownloads.h"
#include "DozudOru/models/SpeechModelStore.h"
#include "ZazorKit/models/DeviceModels.h"
#include "ZazorKit/models/HuggingFaceModels.h"
#include "llama-engine/LlamaEngine.h"

#include "ZazorKit/assistant/LocalAssistant.h"
#include "ZazorKit/assistant/LocalModel.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDateTime>
#include <QtCore/QFutureWatcher>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSettings>

#include <algorithm>
#include <functional>


namespace device_model_store {

// The settings' keys outlive a run: under a changed key, the values users have stored would no
// longer be found.
const QString systemKey = QStringLiteral("ai.device.system");
const QString catalogKey = QStringLiteral("ai.device.catalog");
const QString modelKey = QStringLiteral("ai.device.model");
const QString policyKey = QStringLiteral("ai.device.offlinePolicy");
const QString offlineModelKey = QStringLiteral("ai.device.offlineModel");
const QString wifiOnlyKey = QStringLiteral("ai.device.wifiOnly");
const QString customKey = QStringLiteral("ai.device.custom");
// The tokens an edit's answer may take.
constexpr int editTokens = 120;

QCoro::Task<std::shared_ptr<LocalModel>> loadLlama(QString path)
{
    co_return co_await LlamaEngine::load(std::move(path), LlamaEngine::defaultContextSize);
}

// Runs a load to its end and hands the outcome to every request waiting
// for it; it touches no store, which may be gone by then.
QCoro::Task<void> runLoad(DeviceModelStore::Loader loader, QString path,
                          std::function<void(std::shared_ptr<LocalModel>, std::exception_ptr)> done)
{
    std::shared_ptr<LocalModel> engine;
    std::exception_ptr failure;
    // loadedEngine starts this without awaiting it, so a failure is caught and handed on as a
    // value. Were it to escape, done would not be called and the requests waiting for the load
    // would not wake.
    try {
        engine = co_await loader(std::move(path));
    } catch (...) {
        failure = std::current_exception();
    }
    done(std::move(engine), failure);
}

bool isOverheated(std::exception_ptr failure)
{
    // Rethrowing is the way to look inside an exception_ptr. The pointer must not be null, which
    // holds for callers that took it in a catch block.
    try {
        std::rethrow_exception(failure);
    } catch (const LlamaEngine::Error& error) {
        return error.failure == LlamaEngine::Failure::thermal;
    } catch (...) {
        return false;
    }
}

// The usable models that fit in this computer's memory.
QList<AiConfig::DeviceModel> fitting(const QList<AiConfig::DeviceModel>& models)
{
    const QList<AiConfig::DeviceModel> usable = DeviceModels::usable(models);
    const std::optional<quint64> memory = DeviceModels::physicalMemory();
    // When the memory's size is not known, no model is left out for it.
    return memory ? DeviceModels::available(usable, *memory) : usable;
}

QString bytesText(qint64 bytes)
{
    return L10n::Formatter().fileSize(bytes);
}

QString failureText(const ModelDownloads::Failure& failure)
{
    switch (failure.kind) {
    case ModelDownloads::Failure::Kind::checksum:
        return L10n::Ai::Device::checksum();
    case ModelDownloads::Failure::Kind::space:
        // The detailed message names the free space, so without that figure the general one is
        // given.
        if (!failure.space.availableBytes)
            return L10n::Ai::Device::space();
        return L10n::Ai::Device::spaceDetails({bytesText(failure.space.modelBytes),
                                               bytesText(failure.space.remainingBytes),
                                               bytesText(*failure.space.availableBytes)});
    case ModelDownloads::Failure::Kind::network:
        break;
    }
    return L10n::Ai::Device::failed();
}

// The models kept under `key`; a list that does not decode is empty.
QList<AiConfig::DeviceModel> storedModels(const QSettings& defaults, const QString& key)
{
    const QJsonArray stored = QJsonDocument::fromJson(defaults.value(key).toByteArray()).array();
    QList<AiConfig::DeviceModel> models;
    try {
        for (const QJsonValue& model : stored)
            models.append(AiConfig::DeviceModel::fromJson(model));
    } catch (const std::exception&) {
        // One broken record empties the whole list: if the third of three fails, the two already
        // read go as well.
        models.clear();
    }
    return DeviceModels::usable(models);
}

// A change of the on-device settings, for the product's analytics.
void trackChange(const QString& action, bool local)
{
    QMap<QString, QString> properties{{QStringLiteral("action"), action},
                                      {QStringLiteral("outcome"), QStringLiteral("success")}};
    if (local)
        properties.insert(QStringLiteral("mode"), QStringLiteral("local"));
    AppAnalytics::event(QStringLiteral("ai:settings_change"), properties);
}

// No cancellation means a job that cannot be cancelled, and nothing is thrown.
void throwIfCancelled(const std::shared_ptr<DeviceModelStore::Cancellation>& cancellation)
{
    if (cancellation && cancellation->isCancelled())
        throw LlamaEngine::Cancelled();
}

// The model of one job that stops with the job: a llama.cpp generation ends
// at its next token, and another model's late answer is not given.
class CancellableModel final : public LocalModel {
public:
    CancellableModel(std::shared_ptr<LocalModel> model, std::shared_ptr<DeviceModelStore::Cancellation> cancellation)
        : model_(std::move(model)), cancellation_(std::move(cancellation))
    {
    }

    QCoro::Task<QString> complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                  int maxTokens) override
    {
        // Copies in the coroutine's frame keep the model and the cancellation alive over the wait,
        // even if this wrapper is destroyed meanwhile.
        const std::shared_ptr<LocalModel> model = model_;
        const std::shared_ptr<DeviceModelStore::Cancellation> cancellation = cancellation_;
        throwIfCancelled(cancellation);
        if (const auto llama = std::dynamic_pointer_cast<LlamaEngine>(model))
            co_return co_await llama->complete(std::move(conversation), format, maxTokens, cancellation);
        // Other models are not told of the cancellation: it is looked at before and after, so a
        // cancelled job ends only when their answer has come.
        const QString answer = co_await model->complete(std::move(conversation), format, maxTokens);
        throwIfCancelled(cancellation);
        co_return answer;
    }

private:
    std::shared_ptr<LocalModel> model_;
    std::shared_ptr<DeviceModelStore::Cancellation> cancellation_;
};

// The model a job asks: the one given, stopping with the job when the job
// can be cancelled.
std::shared_ptr<LocalModel> asked(std::shared_ptr<LocalModel> model,
                                  std::shared_ptr<DeviceModelStore::Cancellation> cancellation)
{
    if (!cancellation)
        return model;
    return std::make_shared<CancellableModel>(std::move(model), std::move(cancellation));
}

// Lowers the count of jobs in progress when a job ends, however it ends,
// unless the store went away meanwhile.
class ThinkingScope {
public:
    ThinkingScope(DeviceModelStore* store, std::function<void(int)> add) : store_(store), add_(std::move(add))
    {
        add_(1);
    }
    ~ThinkingScope()
    {
        // add_ may hold a plain pointer to the store, so it must not be called once the QPointer
        // has become null.
        if (store_)
            add_(-1);
    }
    // A copy would lower the count a second time when it is destroyed.
    ThinkingScope(const ThinkingScope&) = delete;
    ThinkingScope& operator=(const ThinkingScope&) = delete;

private:
    QPointer<DeviceModelStore> store_;
    std::function<void(int)> add_;
};

}  // namespace device_model_store

const QString& DeviceModelStore::systemModelId()
{
    // AiOfflinePolicies::modelId spells out the same word. The two have to stay equal, or the
    // system model would be looked for among the installed files.
    static const QString id = QStringLiteral("apple");
    return id;
}

DeviceModelStore::DeviceModelStore(QSettings& defaults, QObject* parent, Folder folder)
    : QObject(parent), defaults_(defaults),
      folder_(folder ? std::move(folder) : Folder(DeviceModels::folderPath)), loader_(device_model_store::loadLlama)
{
    using namespace device_model_store;
    // Until a configuration says otherwise, the system model is allowed.
    allowsSystem_ = defaults_.value(systemKey, true).toBool();
    // The last catalogue is read back so that its models are known before a configuration arrives.
    verified_ = storedModels(defaults_, catalogKey);
    custom_ = storedModels(defaults_, customKey);
    const QString selected = defaults_.value(modelKey).toString();
    if (!selected.isEmpty())
        selectedId_ = selected;
    // A missing key is told apart from a stored word and passed as no value, which restore reads
    // as answering on the device.
    const QVariant policy = defaults_.value(policyKey);
    offlinePolicy_ = AiOfflinePolicies::restore(policy.isValid() ? std::optional<QString>(policy.toString())
                                                                 : std::nullopt);
    const QString offline = defaults_.value(offlineModelKey).toString();
    if (!offline.isEmpty())
        offlineModelId_ = offline;
    downloads_.wifiOnly = defaults_.value(wifiOnlyKey, false).toBool();
    // Comes after both lists are read, since it looks for the files of known models only.
    refresh();
}

// A running request shares the engine and keeps it alive, so letting go of the store's pointer
// would not end its generation; it has to be told. A load in flight runs on, as runLoad does not
// use the store.
DeviceModelStore::~DeviceModelStore()
{
    // A generation nobody waits for any more stops at its next token, so
    // that quitting does not wait for it.
    if (const auto llama = std::dynamic_pointer_cast<LlamaEngine>(engine_))
        llama->cancel();
}

void DeviceModelStore::update(const std::optional<AiConfig>& config)
{
    using namespace device_model_store;
    if (!config)
        return;
    // The two defaults differ: a configuration that does not mention custom models forbids them,
    // while one that does not mention system models allows them.
    allowsCustom_ = config->customDeviceModels == true;
    allowsSystem_ = config->systemModels.value_or(true);
    defaults_.setValue(systemKey, allowsSystem_);
    // Without a list the known catalogue stays; an empty list clears it.
    if (config->deviceModels) {
        verified_ = fitting(*config->deviceModels);
        QJsonArray stored;
        for (const DeviceModel& model : verified_)
            stored.append(model.toJson());
        defaults_.setValue(catalogKey, QJsonDocument(stored).toJson(QJsonDocument::Compact));
        refresh();
    }
    // refresh may have sent the signal already, so one update can send it twice; slots have to
    // bear that.
    Q_EMIT changed();
}

QList<DeviceModelStore::DeviceModel> DeviceModelStore::models() const
{
    // Both lists as they are: an own model that the catalogue has since
    // taken up is listed twice, and a lookup by id meets the catalogue's
    // first.
    return verified_ + custom_;
}

bool DeviceModelStore::inCatalogue(const QString& id) const
{
    return std::any_of(verified_.cbegin(), verified_.cend(), [&](const DeviceModel& model) { return model.id == id; });
}

// The id is not checked against the known models: if it matches no installed one, activeModel
// falls back to the first that is. No id removes the key, which the constructor reads as no
// choice.
void DeviceModelStore::setSelectedId(const std::optional<QString>& id)
{
    if (id)
        defaults_.setValue(device_model_store::modelKey, *id);
    else
        defaults_.remove(device_model_store::modelKey);
    if (selectedId_ == id)
        return;
    selectedId_ = id;
    // A load in flight goes on; only the held engine goes.
    release();
    device_model_store::trackChange(QStringLiteral("model"), true);
    Q_EMIT changed();
}

void DeviceModelStore::setOfflinePolicy(AiOfflinePolicy policy)
{
    // Stored before the comparison, so that choosing the policy already in force, such as the
    // default, is written down too.
    defaults_.setValue(device_model_store::policyKey, toRaw(policy));
    if (offlinePolicy_ == policy)
        return;
    offlinePolicy_ = policy;
    device_model_store::trackChange(QStringLiteral("offline"), false);
    Q_EMIT changed();
}

bool DeviceModelStore::isCustom(const DeviceModel& model) const
{
    return std::any_of(custom_.cbegin(), custom_.cend(), [&](const DeviceModel& own) { return own.id == model.id; });
}

qint64 DeviceModelStore::usedBytes() const
{
    // With a folder, its use is asked for as a whole. Otherwise the recorded sizes of the models
    // held as installed are added up.
    if (const std::optional<QString> folder = folder_())
        return DeviceModels::usedBytes(*folder);
    qint64 bytes = 0;
    for (const DeviceModel& model : models()) {
        if (installed_.contains(model.id))
            bytes += model.sizeBytes;
    }
    return bytes;
}

void DeviceModelStore::setOfflineModelId(const std::optional<QString>& id)
{
    if (id)
        defaults_.setValue(device_model_store::offlineModelKey, *id);
    else
        defaults_.remove(device_model_store::offlineModelKey);
    if (offlineModelId_ == id)
        return;
    // The held engine stays, unlike in setSelectedId: loadedEngine replaces it once a request asks
    // for another model.
    offlineModelId_ = id;
    Q_EMIT changed();
}

void DeviceModelStore::setWifiOnly(bool on)
{
    if (manager_)
        manager_->setWifiOnly(on);
    defaults_.setValue(device_model_store::wifiOnlyKey, on);
    if (downloads_.wifiOnly == on)
        return;
    downloads_.wifiOnly = on;
    Q_EMIT changed();
}

void DeviceModelStore::attachDownloads(ModelDownloads& downloads)
{
    // The manager is not owned here. It gets the stored Wi-Fi choice at once, because the
    // constructor had no manager to tell.
    manager_ = &downloads;
    manager_->setWifiOnly(downloads_.wifiOnly);
    // Qt undoes the connection below when the store is destroyed, but onInstalled is a plain
    // function that the manager may still call, so it checks a QPointer.
    const QPointer<DeviceModelStore> store(this);
    downloads.onInstalled = [store](const DeviceModel& model) {
        if (store)
            store->modelInstalled(model);
    };
    connect(&downloads, &ModelDownloads::changed, this, &DeviceModelStore::showDownloads);
    // Takes over what the manager is already doing, without waiting for its first signal.
    showDownloads();
    Q_EMIT changed();
}

void DeviceModelStore::showDownloads()
{
    if (!manager_)
        return;
    // A whole new state is built and compared in setDownloadState. The Wi-Fi choice is left out
    // here, since that method puts it in.
    Downloads shown;
    shown.progress = manager_->progress();
    shown.verifying = manager_->verifying();
    shown.stalled = manager_->stalled();
    QHash<QString, QString> failures;
    for (auto failure = manager_->failures().cbegin(); failure != manager_->failures().cend(); ++failure)
        failures.insert(failure.key(), device_model_store::failureText(failure.value()));
    setDownloadState(std::move(shown), std::move(failures));
}

void DeviceModelStore::refresh()
{
    // A model with an engine given through installEngine counts as installed without a file.
    QSet<QString> installed(engines_.keyBegin(), engines_.keyEnd());
    if (const std::optional<QString> folder = folder_()) {
        for (const DeviceModel& model : models()) {
            // The file of a record set aside may still be there for another record, so finding it
            // would wrongly bring the removed one back.
            if (setAside_.contains(model.id))
                continue;
            if (DeviceModels::isInstalled(model, *folder))
                installed.insert(model.id);
            else if (DeviceModels::hasLegacyFile(model, *folder))
                adoptLegacyFile(model, *folder);
        }
    } else {
        // The folder cannot be read: what was known stays.
        installed.unite(installed_);
    }
    // Equal sets send no signal, so calling this often is cheap for the views.
    if (installed == installed_)
        return;
    installed_ = std::move(installed);
    Q_EMIT changed();
}

void DeviceModelStore::adoptLegacyFile(const DeviceModel& model, const QString& folder)
{
    // Once a run: a file that is not this model's is not read again.
    if (adopting_.contains(model.sha256))
        return;
    // Marked before the work starts, because refresh may come here again for the same file while
    // it is still running.
    adopting_.insert(model.sha256);
    // As a child of the store the watcher goes with it, so its slot does not run on a destroyed
    // store.
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (watcher->result())
            refresh();
    });
    // Runs on a pool thread with its own copies of the model and the folder. The slot is connected
    // first, so that an early end is not missed; on success it calls refresh, which then finds the
    // file.
    watcher->setFuture(QtConcurrent::run(DeviceModels::adoptLegacyFile, model, folder));
}

void DeviceModelStore::modelInstalled(const DeviceModel& model)
{
    // The speech model shares the downloads and the folder, never the choice.
    if (SpeechModelStore::isSpeechModel(model.id))
        return;
    // The first model to arrive becomes the choice; later ones leave an existing choice alone,
    // even if that model is not installed.
    if (!selectedId_)
        setSelectedId(model.id);
    refresh();
    const DeviceModels::WakeOptions options = DeviceModels::wakeOptions(verified_, false);
    AppAnalytics::event(QStringLiteral("ai:wake"),
                        {{QStringLiteral("phase"), QStringLiteral("ready")},
                         {QStringLiteral("option"), options.recommended && options.recommended->id == model.id
                                                        ? QStringLiteral("recommended")
                                                        : QStringLiteral("other")}});
    Q_EMIT changed();
}

void DeviceModelStore::setDownloadState(Downloads downloads, QHash<QString, QString> failures)
{
    // The choice belongs to the store, not to the manager's state, so whatever the new state
    // carries is overwritten. Otherwise each progress report would reset it to the default.
    downloads.wifiOnly = downloads_.wifiOnly;
    if (downloads_ == downloads && downloadFailures_ == failures)
        return;
    downloads_ = std::move(downloads);
    downloadFailures_ = std::move(failures);
    Q_EMIT changed();
}

void DeviceModelStore::addCustom(const DeviceModel& model)
{
    const QList<DeviceModel> given = DeviceModels::usable({model});
    if (given.isEmpty())
        return;
    const DeviceModel& added = given.first();
    // A copy of the lists, so that listed stays valid while remove changes them.
    const QList<DeviceModel> known = models();
    const auto listed = std::find_if(known.cbegin(), known.cend(), [&](const DeviceModel& other) { return other.id == added.id; });
    // The same id and the same file: no second record is made, and the listed one is downloaded.
    if (listed != known.cend() && listed->sha256 == added.sha256) {
        download(*listed);
        return;
    }
    if (listed != known.cend()) {
        // Another file under a known id: the catalogue's record stays as it
        // is; one of the user's own gives way to the newer file, whose bytes
        // never go under the old record.
        if (inCatalogue(added.id) || !isCustom(*listed))
            return;
        // This also drops the old model's engine and its choice. An own model with digest 1, given
        // again with digest 2, leaves the list here and comes back below with the new digest.
        remove(*listed);
    }
    custom_.append(added);
    saveCustom();
    Q_EMIT changed();
    // The record is listed and saved first, because refresh finds a finished download only among
    // the known models.
    download(added);
}

void DeviceModelStore::saveCustom()
{
    QJsonArray stored;
    for (const DeviceModel& own : custom_)
        stored.append(own.toJson());
    defaults_.setValue(device_model_store::customKey, QJsonDocument(stored).toJson(QJsonDocument::Compact));
}

void DeviceModelStore::download(const DeviceModel& model)
{
    // A record set aside takes its shared file back without a transfer.
    if (setAside_.remove(model.id)) {
        refresh();
        // If the shared file has gone after all, the model is not installed and a real transfer
        // follows.
        if (installed_.contains(model.id))
            return;
    }
    if (manager_)
        manager_->download(model);
}

void DeviceModelStore::cancelDownload(const DeviceModel& model)
{
    if (manager_)
        manager_->cancel(model);
}

void DeviceModelStore::remove(const DeviceModel& model)
{
    const std::optional<QString> folder = folder_();
    // Files are named by digest: another record of the same digest (under
    // another repository) uses the same file and the same transfer.
    // A record the user removed earlier no longer holds the file.
    const QList<DeviceModel> all = models();
    const auto sharesFile = [&](const DeviceModel& other) {
        return other.id != model.id && DeviceModels::stem(other) == DeviceModels::stem(model);
    };
    // Take records A and B with one file. Removing A finds B still using it, so A is set aside and
    // the file stays. Removing B then finds only A, which no longer counts, so A's mark is cleared
    // and the file is deleted.
    const bool shared = std::any_of(all.cbegin(), all.cend(), [&](const DeviceModel& other) {
        return sharesFile(other) && !setAside_.contains(other.id);
    });
    if (shared) {
        setAside_.insert(model.id);
    } else {
        for (const DeviceModel& other : all) {
            if (sharesFile(other))
                setAside_.remove(other.id);
        }
    }
    if (manager_ && !shared)
        manager_->cancel(model, true);
    if (folder && !shared)
        DeviceModels::remove(model, *folder);
    downloads_.progress.remove(model.id);
    downloads_.verifying.remove(model.id);
    downloads_.stalled.remove(model.id);
    downloadFailures_.remove(model.id);
    // Done in both cases: even when the file stays for another record, an engine loaded under this
    // id is let go.
    forgetEngine(model.id);
    installed_.remove(model.id);
    // Only an own model leaves the list. A catalogue model stays known and can be downloaded
    // again.
    if (custom_.removeIf([&](const DeviceModel& own) { return own.id == model.id; }) > 0)
        saveCustom();
    if (selectedId_ == model.id)
        setSelectedId(std::nullopt);
    Q_EMIT changed();
}

void DeviceModelStore::removeAll()
{
    // The speech model shares the downloads and the folder: it is no
    // language model and stays, with its download.
    const auto languageModel = [](const QString& id) { return !SpeechModelStore::isSpeechModel(id); };
    if (manager_)
        manager_->removeAll(languageModel);
    if (const std::optional<QString> folder = folder_())
        DeviceModels::removeAll(*folder, SpeechModelStore::chosenFiles(defaults_, *folder));
    // Only the Wi-Fi choice is carried over, since it is a setting and not the state of a
    // download.
    downloads_ = Downloads{downloads_.wifiOnly, {}, {}, {}};
    downloadFailures_.clear();
    engines_.clear();
    release();
    // The load itself is not stopped; the mark makes loadedEngine drop its result when it ends.
    if (loading_)
        *loading_->stale = true;
    installed_.clear();
    setAside_.clear();
    custom_.clear();
    defaults_.remove(device_model_store::customKey);
    // The model chosen for off line is kept. If it was a file's, AiOfflinePolicies::modelId gives
    // none until it is installed again.
    setSelectedId(std::nullopt);
    // Sent here too, because setSelectedId stays silent when nothing was chosen.
    Q_EMIT changed();
}

// The chosen model if it is installed, else the first installed one, the catalogue before the
// user's own. With A chosen but only B and C installed, this gives B. The system model's id
// matches no file, so that choice also gives the first installed.
std::optional<DeviceModelStore::DeviceModel> DeviceModelStore::activeModel() const
{
    std::optional<DeviceModel> first;
    for (const DeviceModel& model : models()) {
        if (!installed_.contains(model.id))
            continue;
        if (model.id == selectedId_)
            return model;
        if (!first)
            first = model;
    }
    return first;
}

AppleModel::Status DeviceModelStore::systemModelStatus() const
{
    // When it is not allowed, the system is not asked at all and the model counts as not eligible.
    return allowsSystem_ ? AppleModel::status(L10n::formattingLocale()) : AppleModel::Status::notEligible;
}

bool DeviceModelStore::usesSystemModel() const
{
    // The system model is used when it is the choice or when no file model is installed. With no
    // choice made, an installed file model goes before it.
    return allowsSystem_ && systemModelStatus() == AppleModel::Status::ready
        && (selectedId_ == systemModelId() || !activeModel());
}

bool DeviceModelStore::modelReady() const
{
    return usesSystemModel() || activeModel().has_value();
}

std::optional<QString> DeviceModelStore::activeModelName() const
{
    // Asks as if there were no network, so the name is that of the model answering off line, and
    // there is none while the policy is to wait for the connection.
    const std::optional<QString> id = modelIdFor(true, std::nullopt);
    if (id == systemModelId())
        return L10n::Ai::Device::Apple::title();
    return id;
}

// Leaves the policy and the model chosen for off line out of account, so it can name another model
// than activeModelName does.
std::optional<QString> DeviceModelStore::selectedModelTitle() const
{
    if (usesSystemModel())
        return L10n::Ai::Device::Apple::title();
    if (const std::optional<DeviceModel> active = activeModel())
        return active->id;
    return std::nullopt;
}

void DeviceModelStore::installEngine(const DeviceModel& model, std::shared_ptr<LocalModel> engine)
{
    // An own record of the same id gives way to the new one instead of being listed twice.
    custom_.removeIf([&](const DeviceModel& own) { return own.id == model.id; });
    // A catalogue model stays the catalogue's: listed once, and not removed
    // from the list with its file.
    if (!inCatalogue(model.id))
        custom_.append(model);
    setAside_.remove(model.id);
    installed_.insert(model.id);
    // localModel gives this engine out before it looks for a file, and refresh keeps the id
    // installed for as long as the engine is here.
    engines_.insert(model.id, std::move(engine));
    Q_EMIT changed();
}

std::optional<QString> DeviceModelStore::modelIdFor(bool offline, const std::optional<QString>& deviceId) const
{
    // A model named by the request goes before the policy and every choice. Whether it is
    // installed is not checked here; localModel gives none when it is not.
    if (deviceId)
        return deviceId;
    const std::optional<DeviceModel> active = activeModel();
    const std::optional<QString> activeId = active ? std::optional<QString>(active->id) : std::nullopt;
    if (offline)
        return offlinePolicy_ == AiOfflinePolicy::waitForConnection ? std::nullopt : activeModelId();
    return usesSystemModel() ? std::optional<QString>(systemModelId()) : activeId;
}

std::optional<QString> DeviceModelStore::activeModelId() const
{
    const std::optional<DeviceModel> active = activeModel();
    const std::optional<QString> activeId = usesSystemModel() ? std::optional<QString>(systemModelId())
                                            : active            ? std::optional<QString>(active->id)
                                                                : std::nullopt;
    // Readiness is worked out apart from usesSystemModel, because the system model can be the
    // choice for off line while a file model is the active one. With a file model X chosen for off
    // line but not installed and Y active, the result is none, not Y.
    return AiOfflinePolicies::modelId(offlineModelId_, activeId, installed_,
                                      allowsSystem_ && systemModelStatus() == AppleModel::Status::ready);
}

std::optional<QString> DeviceModelStore::loadingId() const
{
    return loading_ ? std::optional<QString>(loading_->id) : std::nullopt;
}

// Drops the store's share only. A request still running on the engine holds its own, so the memory
// is freed when that request ends.
void DeviceModelStore::release()
{
    engine_.reset();
    loadedId_.reset();
}

void DeviceModelStore::forgetEngine(const QString& id)
{
    engines_.remove(id);
    if (loadedId_ == id)
        release();
    // The flag is shared with the requests that wait, so they see the mark even after loading_ has
    // been reset or replaced.
    if (loading_ && loading_->id == id)
        *loading_->stale = true;
}

void DeviceModelStore::releaseIfOverheated(const std::shared_ptr<LocalModel>& failed, std::exception_ptr failure)
{
    // Compared with the engine that failed, so that another one loaded meanwhile is not thrown
    // away. After a release, the next request loads the model again.
    if (engine_ && failed == engine_ && device_model_store::isOverheated(failure))
        release();
}

// Gives null when no model can answer, which answer and edit turn into an empty result. A failed
// load, a cancellation or an auxiliary file is thrown instead.
QCoro::Task<std::shared_ptr<LocalModel>> DeviceModelStore::localModel(bool offline, std::optional<QString> deviceId,
                                                                      std::shared_ptr<Cancellation> cancellation)
{
    const std::optional<QString> id = modelIdFor(offline, deviceId);
    if (!id)
        co_return std::shared_ptr<LocalModel>();
    if (*id == systemModelId())
        co_return AppleModel::engine(L10n::formattingLocale());
    // An engine given to the store answers for its model as it is.
    if (const std::shared_ptr<LocalModel> given = engines_.value(*id); given && installed_.contains(*id))
        co_return given;
    // Kept as a named list, since the iterator found below points into it.
    const QList<DeviceModel> all = models();
    const auto model = std::find_if(all.cbegin(), all.cend(), [&](const DeviceModel& candidate) {
        return candidate.id == *id && installed_.contains(candidate.id);
    });
    if (model == all.cend())
        co_return std::shared_ptr<LocalModel>();
    const std::optional<QString> folder = folder_();
    if (!folder)
        co_return std::shared_ptr<LocalModel>();
    // Draft and speculator files only help a larger model decode faster.
    if (HuggingFaceModels::isAuxiliary(model->id + QLatin1Char('/') + model->url.path()))
        throw HuggingFaceModels::Failure(HuggingFaceModels::Failure::Kind::auxiliaryModel);
    co_return co_await loadedEngine(*model, *folder, std::move(cancellation));
}

// At most one engine is held and one load is current. A request takes the held engine, joins a
// load of the same model or starts its own, in that order. Null means that the model or the store
// went while it waited. The model and the folder are taken by value because the caller's may be
// gone after a wait.
QCoro::Task<std::shared_ptr<LocalModel>> DeviceModelStore::loadedEngine(DeviceModel model, QString folder,
                                                                        std::shared_ptr<Cancellation> cancellation)
{
    using device_model_store::throwIfCancelled;
    const QPointer<DeviceModelStore> guard(this);
    // One load at a time: another model's load, or one whose model was
    // removed meanwhile, ends first.
    while (loading_ && (loading_->id != model.id || *loading_->stale)) {
        // A copy, because loading_ can be reset or replaced during the wait.
        const Loading other = *loading_;
        co_await other.done;
        if (!guard)
            co_return std::shared_ptr<LocalModel>();
        // This request may wake before the one that started the load, so it clears the ended load
        // itself, or the loop would meet it again. The loop then looks anew: if B and C both
        // waited for A and B has started loading, C waits once more.
        if (loading_ && loading_->id == other.id && loading_->done.isSettled())
            loading_.reset();
        // Checked only after the ended load is cleared, so that a cancelled request does not leave
        // it behind.
        throwIfCancelled(cancellation);
    }
    // A copy: QCoro's co_return moves from any non-const lvalue it is given.
    if (engine_ && loadedId_ == model.id)
        co_return std::shared_ptr<LocalModel>(engine_);
    if (loading_) {
        // The same model is loading: its outcome serves this request too.
        const SharedOutcome<Loaded> same = loading_->done;
        // Taken before the wait, since loading_ may stand for another load afterwards. Below the
        // wait only locals are used, so the store need not exist any more.
        const std::shared_ptr<bool> stale = loading_->stale;
        const Loaded shared = co_await same;
        if (*stale)
            co_return std::shared_ptr<LocalModel>();
        throwIfCancelled(cancellation);
        if (shared.failure)
            std::rethrow_exception(shared.failure);
        co_return shared.engine;
    }
    // The previous engine goes before the next one is read into memory.
    release();
    // started and loading_ share one outcome and one stale flag, so this request can read both
    // after loading_ has changed.
    const Loading started{model.id, {}};
    // Set before the load begins, so that requests coming in meanwhile find it and do not begin a
    // second one.
    loading_ = started;
    SharedOutcome<Loaded> done = started.done;
    // The task is not awaited: QCoro starts it at once and lets it run to its end, so the other
    // waiting requests get the outcome even if this one is cancelled.
    device_model_store::runLoad(loader_, DeviceModels::file(model, folder),
                                [done](std::shared_ptr<LocalModel> engine, std::exception_ptr failure) mutable {
                                    done.resolve(Loaded{std::move(engine), failure});
                                });
    const Loaded loaded = co_await started.done;
    if (!guard)
        co_return std::shared_ptr<LocalModel>();
    // The id alone is not enough: a model removed and asked for again has a new load under the
    // same id, and only the flag's pointer tells the two apart.
    const bool current = loading_ && loading_->id == model.id && loading_->stale == started.stale;
    // Cleared before the exits below, so that a failed, stale or cancelled load does not hold up
    // the next one.
    if (current)
        loading_.reset();
    // The model went while it loaded: its weights are let go at once.
    if (*started.stale)
        co_return std::shared_ptr<LocalModel>();
    // Nobody waits for the engine any more: it is not kept either.
    throwIfCancelled(cancellation);
    if (loaded.failure)
        std::rethrow_exception(loaded.failure);
    // If a waiting request has already cleared or replaced this load, the engine still serves this
    // caller but is not kept, so it cannot push out a newer one.
    if (current) {
        engine_ = loaded.engine;
        loadedId_ = model.id;
    }
    co_return loaded.engine;
}

void DeviceModelStore::setThinking(int thinking)
{
    if (thinking_ == thinking)
        return;
    thinking_ = thinking;
    Q_EMIT thinkingChanged();
}

QCoro::Task<std::optional<LocalAssistant::Answer>> DeviceModelStore::answer(
    QString text, QStringList openTasks, std::optional<QString> stats, QList<LocalMessage> history,
    LocalAssistant::Context context, std::optional<QString> deviceId, bool offline,
    std::shared_ptr<Cancellation> cancellation)
{
    const QPointer<DeviceModelStore> guard(this);
    // Counts from before the load until the coroutine ends, so loading time counts as thinking.
    // Two jobs at once make 2.
    const device_model_store::ThinkingScope scope(this, [this](int step) { setThinking(thinking_ + step); });
    const std::shared_ptr<LocalModel> engine = co_await localModel(offline, std::move(deviceId), cancellation);
    // No engine means no answer from a model, which is told apart from a failure: that is thrown.
    if (!engine || !guard)
        co_return std::nullopt;
    // The engine itself stays at hand next to the wrapper, because releaseIfOverheated compares it
    // with the one held.
    const std::shared_ptr<LocalModel> model = device_model_store::asked(engine, std::move(cancellation));
    const QString locale = L10n::formattingLocale().name();
    // Read after the load, which may take long, so that the model is told the time at which it is
    // really asked.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Calendar calendar = Calendar::current();
    std::optional<LocalAssistant::Answer> answer;
    std::exception_ptr failure;
    try {
        answer = co_await LocalAssistant::ask(*model, std::move(text), std::move(openTasks), now, calendar, locale,
                                              std::move(stats), std::move(history), std::move(context));
    } catch (...) {
        failure = std::current_exception();
    }
    // The error goes on to the caller in any case; first an overheated engine is let go, if the
    // store is still there.
    if (failure) {
        if (guard)
            releaseIfOverheated(engine, failure);
        std::rethrow_exception(failure);
    }
    co_return answer;
}

QCoro::Task<std::optional<AssistantEdit>> DeviceModelStore::edit(QString text, LocalEdits::Action action,
                                                                 QList<Item> items, bool offline,
                                                                 std::optional<QString> deviceId,
                                                                 std::shared_ptr<Cancellation> cancellation)
{
    const QPointer<DeviceModelStore> guard(this);
    const device_model_store::ThinkingScope scope(this, [this](int step) { setThinking(thinking_ + step); });
    const std::shared_ptr<LocalModel> engine = co_await localModel(offline, std::move(deviceId), cancellation);
    if (!engine || !guard)
        co_return std::nullopt;
    const std::shared_ptr<LocalModel> model = device_model_store::asked(engine, std::move(cancellation));
    // One calendar serves both the prompt and the reading of the answer, so that the two count
    // days alike.
    const Calendar calendar = Calendar::current();
    QList<LocalMessage> messages = LocalEdits::messages(text, action, QDateTime::currentDateTimeUtc(), calendar);
    const std::optional<LocalFormat> format = LocalFormat::edit;
    QString raw;
    std::exception_ptr failure;
    try {
        // The answer is cut off at editTokens, so LocalEdits::edit below may be given an
        // unfinished text.
        raw = co_await model->complete(std::move(messages), format, device_model_store::editTokens);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (guard)
            releaseIfOverheated(engine, failure);
        std::rethrow_exception(failure);
    }
    co_return LocalEdits::edit(text, action, raw, items, calendar);
}

QString DeviceModelStore::downloadFailureText(const ModelDownloads::Failure& failure)
{
    return device_model_store::failureText(failure);
}

// Tells the errors apart by their type at run time; one of an unknown type gets the assistant's
// general message.
QString DeviceModelStore::failureText(const std::exception& error)
{
    // Only the auxiliary file has a text of its own. Other failures of this type are no engine
    // errors and end in the general message below.
    if (const auto* model = dynamic_cast<const HuggingFaceModels::Failure*>(&error);
        model && model->kind == HuggingFaceModels::Failure::Kind::auxiliaryModel)
        return L10n::Ai::Device::Custom::auxiliary();
    const auto* engine = dynamic_cast<const LlamaEngine::Error*>(&error);
    if (!engine)
        return L10n::Assistant::failed();
    // Without a default case a compiler can warn when a new failure is not handled here; the
    // return after the switch covers a value outside the list.
    switch (engine->failure) {
    case LlamaEngine::Failure::load:
    case LlamaEngine::Failure::context:
    case LlamaEngine::Failure::template_:
        return L10n::Ai::Device::loadFailed();
    case LlamaEngine::Failure::decode:
    case LlamaEngine::Failure::grammar:
        return L10n::Ai::Device::generationFailed();
    case LlamaEngine::Failure::thermal:
        return L10n::Ai::Device::overheated();
    }
    return L10n::Assistant::failed();
}
