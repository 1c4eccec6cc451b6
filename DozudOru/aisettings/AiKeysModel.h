#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/AiConfig.h"
#include "api/records/AiKey.h"
#include "api/records/AiPrefs.h"
#include "api/records/AiUsage.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <exception>
#include <optional>

// The user's own AI setup as the service reports it: the configuration, the
// provider keys (never their text), the models each working key opens, the
// per-use choices with the consents given, and usage with its limits. Every
// change goes to the service; a failed change leaves one problem for the
// screen to explain, or asks for a consent. Nothing is kept on the device.
//
// Main thread only. Before load() every operation that asks the service
// returns at once (false for those that answer).
class AiKeysModel : public QObject {
    Q_OBJECT
public:
    enum class Problem { invalidKey, folderRequired, unreachable, notAllowed, other };
    // The consent id of the service's safety check of cloud answers.
    static const QString& moderationConsent();

    explicit AiKeysModel(QObject* parent = nullptr);

    const std::optional<AiConfig>& config() const { return config_; }
    const QList<AiKey>& keys() const { return keys_; }
    const QMap<QString, QStringList>& models() const { return models_; }
    const std::optional<AiPrefs>& prefs() const { return prefs_; }
    const std::optional<AiUsage>& usage() const { return usage_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<Problem>& problem() const { return problem_; }
    const std::optional<QString>& needsConsent() const { return needsConsent_; }
    bool hasClient() const { return client_.has_value(); }

    QCoro::Task<> load(ZazorClient client);
    QCoro::Task<> loadModels();

    // The providers that take a key of the user's.
    QList<AiConfig::Provider> providers() const;
    std::optional<AiKey> key(const QString& provider) const;

    // The key goes to the service as given and is kept nowhere here.
    QCoro::Task<bool> saveKey(QString provider, QString key, std::optional<QString> folderId);
    QCoro::Task<> removeKey(QString provider);
    QCoro::Task<bool> savePrefs(bool single, AiPrefs::Choice all, QMap<QString, AiPrefs::Choice> features);
    QCoro::Task<> grantConsent(QString provider);
    bool hasModerationConsent() const;
    void askModerationConsent();
    QCoro::Task<> revokeModerationConsent();
    QCoro::Task<bool> saveLimits(qint64 perDay, qint64 perMonth);
    void clearProblem();
    void clearConsentRequest();

    static Problem problemOf(const std::exception& error);
    // The offset of `local` from UTC in whole minutes, toward zero.
    static qint64 offsetMinutes(const QDateTime& local);
    // The cross-border provider whose consent a refused choice needs.
    std::optional<QString> consentSearch(bool single, const AiPrefs::Choice& all,
                                         const QMap<QString, AiPrefs::Choice>& features) const;

Q_SIGNALS:
    void changed();

private:
    template <class T> void assign(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT changed();
    }
    void setProblem(std::optional<Problem> problem) { assign(problem_, problem); }
    QCoro::Task<std::optional<AiUsage>> fetchUsage(ZazorClient client) const;
    static void record(const char* action, bool success);

    std::optional<AiConfig> config_;
    QList<AiKey> keys_;
    QMap<QString, QStringList> models_;
    std::optional<AiPrefs> prefs_;
    std::optional<AiUsage> usage_;
    bool isLoading_ = false;
    std::optional<Problem> problem_;
    std::optional<QString> needsConsent_;
    std::optional<ZazorClient> client_;
};
