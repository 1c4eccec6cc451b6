#pragma once

#include "DozudOru/models/AiRoute.h"
#include "DozudOru/models/ModerationFallback.h"
#include "DozudOru/voice/VoiceInboxEntry.h"

#include <QCoro/QCoroTask>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

struct VoiceAssistantReply;

// Parses one dictated request into task drafts: in the cloud, with the
// model on this device, or by the phrase rules, as the network and the
// user's choices allow; requests that ask for more than new tasks go to the
// assistant. It decides only; the voice button writes the outcome into the
// inbox and shows it.
class VoiceProcessing {
public:
    using Draft = VoiceInboxEntry::Draft;

    // The notice shown above the voice button.
    struct Notice {
        // A task just saved, listed as a row that opens it.
        struct Saved {
            QString id;
            QString title;
            // The display name of its island.
            QString space;
            bool operator==(const Saved&) const = default;
        };

        QString text;
        bool opensModels = false;
        bool retriesVoice = false;
        bool asksModerationConsent = false;
        // A notice that lists saved tasks stays longer.
        QList<Saved> saved{};
        bool operator==(const Notice&) const = default;
    };

    struct Outcome {
        QList<Draft> drafts;
        std::optional<QString> byModel;
        // "remote", "local" or "rules".
        QString mode = QStringLiteral("rules");
        std::optional<QString> explanation;
        // Why the cloud's answer was replaced by the rules.
        std::optional<ModerationFallback> moderation;
        // Dealt with without drafts: handed to the assistant, answered with a
        // notice, or held for later.
        bool handled = false;
        // No network and the user waits for it: the entry stays for later.
        bool held = false;
        // The assistant conversation that took the request over.
        std::optional<QString> assistantChatId;
        // The text handed to a new assistant chat: an edit of a task or a
        // request about habits or goals that the device's model cannot parse.
        std::optional<QString> assistantDraft;
        std::optional<Notice> notice;
    };

    // What processing reaches of the rest of the application.
    struct Services {
        std::function<bool()> hasNetwork;
        // The user chose the cloud model for drafts (never for a guest).
        std::function<bool()> remoteChosen;
        // Whether the device's model can answer, asked with the network state.
        std::function<bool(bool online)> modelReady;
        std::function<AiRoute::OfflinePolicy()> offlinePolicy;
        std::function<QCoro::Task<VoiceAssistantReply>(QString text, std::optional<QString> spaceId,
                                                       std::optional<QString> itemId)>
            cloud;
        // Drafts of the device's model; none when it gives no answer.
        std::function<QCoro::Task<std::optional<QList<Draft>>>(QString text, bool offline)> device;
        // The display name of the device's model that answers (the active one
        // offline, else the chosen one); none when it has no name.
        std::function<std::optional<QString>(bool offline)> deviceModelName;
        // The phrase rules.
        std::function<QList<Draft>(QString text)> rules;
        // An edit of an existing task, or a request about habits or goals.
        std::function<bool(QString text)> isComplex;
        // An edit of an existing task alone: the service's answers treat a
        // request about habits or goals as new tasks.
        std::function<bool(QString text)> isEdit;
        // What the assistant is asked for a complex request: the words of an
        // edit with the task in context named; none asks with the text itself.
        std::function<QString(QString text, std::optional<QString> itemId)> assistantText;
    };

    explicit VoiceProcessing(Services services);
    // The services' owner outlives no copy: each processor has its own life.
    VoiceProcessing(const VoiceProcessing&) = delete;
    VoiceProcessing& operator=(const VoiceProcessing&) = delete;

    QCoro::Task<Outcome> process(QString transcript, std::optional<QString> spaceId, std::optional<QString> itemId);

    // The line that says why the parse went without the model.
    static QString moderationText(ModerationFallback moderation);
    // The notice of a request parsed without the model for `moderation`;
    // for a missing consent it asks for it.
    static Notice moderationNotice(ModerationFallback moderation);
    // The drafts the service's answer carries.
    static QList<Draft> cloudDrafts(const VoiceAssistantReply& reply);

private:
    QCoro::Task<Outcome> remote(QString text, std::optional<QString> spaceId, std::optional<QString> itemId);
    QCoro::Task<Outcome> onDevice(QString text, std::optional<QString> itemId, bool offline);
    Outcome answered(const QString& text, const VoiceAssistantReply& reply) const;
    Outcome byRules(const QString& text, Outcome outcome) const;
    static Outcome heldForLater();

    Services services_;
    // Alive while this processor is: a request that answers after it went
    // away touches neither it nor its services (their owner is gone too).
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};
