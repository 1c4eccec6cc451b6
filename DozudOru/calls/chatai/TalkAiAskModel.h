#pragma once

#include "DozudOru/calls/chatai/TalkAiPrompt.h"
#include "DozudOru/calls/chatai/TalkAiSession.h"
#include "api/ai/AssistantResult.h"
#include "api/schema/Schemas/AskTalkAiBody.h"
#include "api/schema/Schemas/TalkAiState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

// One request to a chat's AI. It loads the chat's AI state, names the
// provider that will receive the question (or the audio) and who pays,
// and sends the request under an identifier that stays the same across a
// retry after a failure, so the service can tell a repeat from a new
// request. A changed question or "Start a new request" takes a new one.
// The answer arrives as a message of the thread; of the reply only the
// proposal (when it has cards) is handed to the caller.
class TalkAiAskModel : public QObject {
    Q_OBJECT
public:
    static constexpr int promptLimit = 4000;
    using OnSent = std::function<void(const std::optional<AssistantResult>& proposal)>;

    TalkAiAskModel(TalkAiSession session, QString threadId, TalkAiPrompt prompt, OnSent onSent,
                   QObject* parent = nullptr);

    const TalkAiPrompt& prompt() const { return prompt_; }
    const std::optional<Components::Schemas::TalkAiState>& state() const { return state_; }
    const QString& text() const { return text_; }
    const QString& requestId() const { return requestId_; }
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }

    // ---- Derived from the prompt and the state (all absent without a state) ----
    std::optional<QString> askProvider() const;
    std::optional<QString> askBillingToken() const;
    // The wire word of whoever pays for this kind of request.
    std::optional<QString> payer() const;
    bool canAsk() const;
    QString title() const;
    // Where the question or audio goes, naming the provider.
    std::optional<QString> transferNotice() const;
    // Who pays (or, without a payer, the chat's source) and today's uses.
    std::optional<QString> payerLine() const;
    std::optional<QString> remainingLine() const;
    bool sendEnabled() const;
    // The prompt text the service receives.
    QString promptText() const;

    // ---- Actions ----
    QCoro::Task<> load();
    void setText(const QString& text);
    void newRequest();
    void send();

    // The body of a send with the provider and token taken when it started.
    Components::Schemas::AskTalkAiBody body(const QString& provider, const QString& billingToken) const;

Q_SIGNALS:
    void changed();
    // The request was accepted and the caller told: the sheet closes.
    void finished();

private:
    static QCoro::Task<> run(QPointer<TalkAiAskModel> self, ZazorClient client, QString threadId,
                             Components::Schemas::AskTalkAiBody body);

    TalkAiSession session_;
    QString threadId_;
    TalkAiPrompt prompt_;
    OnSent onSent_;
    std::optional<Components::Schemas::TalkAiState> state_;
    QString text_;
    QString requestId_;
    bool busy_ = false;
    bool failed_ = false;
};
