#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkRecordingList.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <optional>

class Clock;

// The call recordings of one chat, or of one call of it: loads the list
// and the chat's AI state, and reloads every 5 seconds while an analysis
// of a listed recording is queued or running.
class TalkRecordingsModel : public QObject {
    Q_OBJECT
public:
    enum class Page { loading, failed, empty, listed };

    TalkRecordingsModel(std::function<ZazorClient()> client, Clock& clock, QString threadId,
                        std::optional<QString> callId, QObject* parent = nullptr);

    const QString& threadId() const { return threadId_; }
    const std::optional<QString>& callId() const { return callId_; }
    bool failed() const { return failed_; }
    const std::optional<Components::Schemas::TalkRecordingList>& values() const { return values_; }
    const std::optional<Components::Schemas::TalkAiState>& ai() const { return ai_; }
    Page page() const;
    // The personal AI source is worth offering below the rows.
    bool showsPersonalControl() const;

    QCoro::Task<> load();
    // Keeps reloading while an analysis runs; stops with the model.
    void startPolling();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> poll(int serial);

    std::function<ZazorClient()> client_;
    Clock& clock_;
    QString threadId_;
    std::optional<QString> callId_;
    bool failed_ = false;
    std::optional<Components::Schemas::TalkRecordingList> values_;
    std::optional<Components::Schemas::TalkAiState> ai_;
    int pollSerial_ = 0;
    std::optional<bool> pollKey_;
};
