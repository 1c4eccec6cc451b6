/*
 * Keeps the chosen speech model in chosen_ and in the settings, and leaves fetching its file to
 * the attached ModelDownloads. Questions about progress, proof, stalls and failures are answered
 * from the downloads' state by model id, and their changed signal is passed on as this store's
 * own. list() fills the offer from the hub, while the static functions read the choice straight
 * from the settings and need no store.
 */
#include "DozudOru/models/SpeechModelStore.h"

#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/models/ModelDownloads.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>

#include <exception>

namespace speech_model_store {

constexpr const char* chosenKey = "ai.speech.model";

// Gives none for a missing, unreadable or unusable record and for one of another repository, so
// callers need not tell these apart.
std::optional<AiConfig::DeviceModel> stored(const QSettings& defaults)
{
    const QJsonDocument document = QJsonDocument::fromJson(defaults.value(QLatin1String(chosenKey)).toByteArray());
    if (!document.isObject())
        return std::nullopt;
    try {
        const AiConfig::DeviceModel model = AiConfig::DeviceModel::fromJson(document.object());
        // A record whose file cannot be named is no choice.
        if (DeviceModels::isUsable(model) && SpeechModelStore::isSpeechModel(model.id))
            return DeviceModels::usable({model}).first();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace speech_model_store

const QString& SpeechModelStore::repository()
{
    static const QString repo = QStringLiteral("ggerganov/whisper.cpp");
    return repo;
}

bool SpeechModelStore::isSpeechModel(const QString& id)
{
    return id.startsWith(repository() + QStringLiteral(" · "));
}

// Takes what follows the first separator of the id, then cuts prefix and ending:
// "ggml-small-q5_1.bin" becomes "small-q5_1". An id without the separator gives an empty name.
QString SpeechModelStore::name(const DeviceModel& model)
{
    QString stem = model.id.section(QStringLiteral(" · "), 1);
    if (stem.startsWith(QStringLiteral("ggml-")))
        stem.remove(0, 5);
    if (stem.endsWith(QStringLiteral(".bin")))
        stem.chop(4);
    return stem;
}

std::optional<QString> SpeechModelStore::chosenFile(const QSettings& defaults, const std::optional<QString>& folder)
{
    const std::optional<DeviceModel> model = speech_model_store::stored(defaults);
    if (!model || !folder)
        return std::nullopt;
    return DeviceModels::file(*model, *folder);
}

QStringList SpeechModelStore::chosenFiles(const QSettings& defaults, const QString& folder)
{
    const std::optional<DeviceModel> model = speech_model_store::stored(defaults);
    if (!model)
        return {};
    return {DeviceModels::file(*model, folder), DeviceModels::partFile(*model, folder)};
}

SpeechModelStore::SpeechModelStore(QSettings& defaults, QObject* parent, Folder folder)
    : QObject(parent),
      defaults_(defaults),
      folder_(folder ? std::move(folder) : Folder(DeviceModels::folderPath)),
      chosen_(speech_model_store::stored(defaults))
{
}

// Call once per object, as each call adds another connection. The pointer clears itself when the
// downloads are destroyed, hence the null checks elsewhere.
void SpeechModelStore::attachDownloads(ModelDownloads& downloads)
{
    downloads_ = &downloads;
    connect(&downloads, &ModelDownloads::changed, this, &SpeechModelStore::changed);
}

bool SpeechModelStore::canDownload() const
{
    return downloads_ != nullptr;
}

QList<SpeechModelStore::DeviceModel> SpeechModelStore::choices() const
{
    QList<DeviceModel> models = listed_;
    if (chosen_ && std::none_of(models.cbegin(), models.cend(), [&](const DeviceModel& each) { return each.id == chosen_->id; }))
        models.prepend(*chosen_);
    return models;
}

QCoro::Task<> SpeechModelStore::list(HttpTransport& network, QUrl hub)
{
    if (listing_)
        co_return;
    listing_ = true;
    listFailed_ = false;
    Q_EMIT changed();
    // The store can be destroyed while the request runs. After the co_await no member may be
    // touched until `self` is checked, which is why the outcome is first held in locals.
    const QPointer<SpeechModelStore> self(this);
    QList<HuggingFaceModels::File> files;
    bool failed = false;
    try {
        files = co_await HuggingFaceModels::fetchSpeech(repository(), network, hub);
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    listing_ = false;
    listFailed_ = failed;
    if (!failed) {
        // Lets an empty answer count as an answer too. After a failure the earlier list stays as
        // it was.
        answered_ = true;
        listed_.clear();
        for (const HuggingFaceModels::File& file : files)
            listed_.append(file.model());
        listed_ = DeviceModels::usable(listed_);
    }
    Q_EMIT changed();
}

bool SpeechModelStore::isInstalled(const DeviceModel& model) const
{
    const std::optional<QString> folder = folder_();
    return folder && DeviceModels::isInstalled(model, *folder);
}

// None means no download under way; 0 is one that has just begun or waits.
std::optional<double> SpeechModelStore::progress(const DeviceModel& model) const
{
    if (!downloads_)
        return std::nullopt;
    const auto found = downloads_->progress().constFind(model.id);
    return found == downloads_->progress().cend() ? std::nullopt : std::optional<double>(*found);
}

bool SpeechModelStore::isVerifying(const DeviceModel& model) const
{
    return downloads_ && downloads_->verifying().contains(model.id);
}

bool SpeechModelStore::isStalled(const DeviceModel& model) const
{
    return downloads_ && downloads_->stalled().contains(model.id);
}

std::optional<QString> SpeechModelStore::failureText(const DeviceModel& model) const
{
    if (!downloads_)
        return std::nullopt;
    const auto found = downloads_->failures().constFind(model.id);
    if (found == downloads_->failures().cend())
        return std::nullopt;
    return DeviceModelStore::downloadFailureText(*found);
}

void SpeechModelStore::choose(const DeviceModel& model)
{
    if (!isSpeechModel(model.id) || !DeviceModels::isUsable(model))
        return;
    // Set and saved before the download starts: download() emits changed, and whoever listens must
    // already see the new choice.
    chosen_ = DeviceModels::usable({model}).first();
    save();
    if (!isInstalled(*chosen_) && downloads_)
        downloads_->download(*chosen_);
    Q_EMIT changed();
}

// Emits nothing here, since cancel() signals through the downloads. What was received stays,
// unless the file was being verified.
void SpeechModelStore::cancelDownload(const DeviceModel& model)
{
    if (downloads_)
        downloads_->cancel(model);
}

// The download is discarded first, so that no transfer is still under way when the files go. The
// choice is cleared after the last use of `model`, which may refer to chosen_ itself. Removing
// another model leaves the choice alone.
void SpeechModelStore::remove(const DeviceModel& model)
{
    if (downloads_)
        downloads_->cancel(model, true);
    if (const std::optional<QString> folder = folder_())
        DeviceModels::remove(model, *folder);
    if (chosen_ && chosen_->id == model.id) {
        chosen_.reset();
        save();
    }
    Q_EMIT changed();
}

// Without a choice the key is removed, which stored() reads as none.
void SpeechModelStore::save()
{
    if (chosen_)
        defaults_.setValue(QLatin1String(speech_model_store::chosenKey),
                           QJsonDocument(chosen_->toJson().toObject()).toJson(QJsonDocument::Compact));
    else
        defaults_.remove(QLatin1String(speech_model_store::chosenKey));
}
