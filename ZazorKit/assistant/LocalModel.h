#pragma once

#include "ZazorKit/assistant/LocalFormat.h"
#include "ZazorKit/assistant/LocalMessage.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A language model that runs on this computer. The planning rules hand it a
// conversation and, where they need a machine-readable answer, a format
// whose grammar the answer must follow; without a format the answer is free
// text. Callers clean and check the answer themselves.
class LocalModel {
public:
    virtual ~LocalModel() = default;

    // The answer text, at most `maxTokens` tokens. Throws when the engine
    // cannot answer; a failed call leaves nothing behind.
    virtual QCoro::Task<QString> complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                          int maxTokens) = 0;
};
