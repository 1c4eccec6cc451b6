/*
 * Stands in for a real model by handing out prepared answers one at a time, while tests read back
 * what was asked.
 */
#pragma once

#include "ZazorKit/assistant/LocalModel.h"

#include <QtCore/QStringList>

#include <stdexcept>

// A local model that answers from a script and records every call.
class ScriptedLocalModel : public LocalModel {
public:
    struct Call {
        QList<LocalMessage> conversation;
        std::optional<LocalFormat> format;
        int maxTokens = 0;
    };

    explicit ScriptedLocalModel(QStringList answers = {}) : answers_(std::move(answers)) {}

    // The next call throws instead of answering.
    void failNext() { failNext_ = true; }

    const QList<Call>& calls() const { return calls_; }

    QCoro::Task<QString> complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                  int maxTokens) override
    {
        // Recorded before the failure check, so a failed call is listed too. It uses up no answer.
        calls_.append({conversation, format, maxTokens});
        if (failNext_) {
            // Cleared before the throw, so the call after it answers again.
            failNext_ = false;
            throw std::runtime_error("the engine stopped");
        }
        // Once the script runs out, the answer is an empty string.
        co_return answers_.isEmpty() ? QString() : answers_.takeFirst();
    }

private:
    QStringList answers_;
    QList<Call> calls_;
    bool failNext_ = false;
};
