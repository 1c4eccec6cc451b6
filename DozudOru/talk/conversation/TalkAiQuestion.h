#pragma once

#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "api/ai/AssistantResult.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkAiState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

// A composer text addressed to the mascot, asked of the thread's chat AI.
// One question runs at a time; the same question sent again after a failure
// that may not have reached an answer repeats the same request (same id,
// provider and billing token), so the service never charges it twice.
class TalkAiQuestion {
public:
    using Outcome = TalkComposerModel::AiAskOutcome;
    using Failure = TalkComposerModel::AiFailure;
    static constexpr int promptLimit = 4000;

    // What the question is asked with, read when it is sent.
    struct Context {
        QString threadId;
        std::optional<Components::Schemas::TalkAiState> ai;
        std::optional<QString> replyId;
        bool callNotes = false;
        bool chatHistory = false;
        // Told when the request is under way, before it is sent.
        std::function<void()> started;
    };
    struct Result {
        Outcome outcome = Outcome::NotAsked;
        // False when nothing was asked and the failure line stays as it is.
        bool settled = true;
        std::optional<Failure> failure;
        // The answer's proposal, when it has cards to show.
        std::optional<AssistantResult> proposal;
    };

    // The same question in the same context gives the same signature.
    static QString signature(const QString& question, const Context& context);
    // `self` keeps the pending request alive across the call.
    static QCoro::Task<Result> ask(std::shared_ptr<TalkAiQuestion> self, ZazorClient client, QString question,
                                   Context context);

private:
    struct Pending {
        QString signature;
        QString id;
        QString provider;
        QString billing;
    };
    std::optional<Pending> pending_;
    bool sending_ = false;

    Result failed(const std::exception& error);
};
