#pragma once

#include "DozudOru/calls/chatai/TalkAiModelPicker.h"
#include "DozudOru/calls/chatai/TalkAiSession.h"
#include "api/schema/Schemas/TalkAiModelChoice.h"
#include "api/schema/Schemas/TalkAiSettings.h"
#include "api/schema/Schemas/UpdateTalkAiBody.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

// How one chat's AI is paid for and limited: the source ("Who pays"), for
// a shared resource or a separate chat key the provider, models and the
// sharing consent, for a chat key the folder and key, and the daily
// limits. Nothing changes on the service before Save; a failed save keeps
// every edit, the typed key included.
class TalkAiSettingsModel : public QObject {
    Q_OBJECT
public:
    using Source = Components::Schemas::TalkAiSource;
    using Provider = Components::Schemas::TalkAiSettings::ProviderPayload;

    TalkAiSettingsModel(TalkAiSession session, QString threadId, QList<Components::Schemas::TalkAiModelChoice> choices,
                        Components::Schemas::TalkAiSettings value, std::function<void()> onSaved,
                        QObject* parent = nullptr);

    // The sources the picker offers ("platform" is only ever shown).
    static QList<Source> offeredSources();

    const Components::Schemas::TalkAiSettings& value() const { return value_; }
    const QString& key() const { return key_; }
    bool clearKey() const { return clearKey_; }
    bool consent() const { return consent_; }
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }

    // A shared resource or a separate chat key: they bring their provider.
    bool providerSource() const;
    bool keySource() const { return value_.source == Source::key; }
    bool saveEnabled() const;
    QList<TalkAiModelPicker::Row> modelRows(bool speech) const;

    void setSource(Source source);
    // A new provider puts both models back to "Default".
    void setProvider(Provider provider);
    void setModel(const QString& model);
    void setSpeechModel(const QString& model);
    void setFolderId(const QString& folderId);
    void setPerUserDay(qint64 limit);
    void setPerChatDay(qint64 limit);
    void setKey(const QString& key);
    void setClearKey(bool clear);
    void setConsent(bool consent);

    Components::Schemas::UpdateTalkAiBody body() const;
    void save();

Q_SIGNALS:
    void changed();
    // Saved: the sheet closes.
    void finished();

private:
    template <class T> void assign(T& field, const T& value);
    static QCoro::Task<> run(QPointer<TalkAiSettingsModel> self, ZazorClient client, QString threadId,
                             Components::Schemas::UpdateTalkAiBody body, std::function<void()> onSaved);

    TalkAiSession session_;
    QString threadId_;
    QList<Components::Schemas::TalkAiModelChoice> choices_;
    Components::Schemas::TalkAiSettings value_;
    std::function<void()> onSaved_;
    QString key_;
    bool clearKey_ = false;
    bool consent_ = false;
    bool busy_ = false;
    bool failed_ = false;
};
