#pragma once

#include "DozudOru/calls/RecordingActionsPlan.h"
#include "DozudOru/calls/chatai/TalkAiSession.h"
#include "api/schema/Schemas/StartTalkRecordingAnalysis.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QMessageBox;
class QSettings;

// The AI actions under a finished call recording: a transcript by speaker
// and a meeting summary, started on the service, with their progress, the
// service's reason for a failure and a retry. Before a recording or its
// transcript goes to an outside provider the user confirms once per kind,
// provider and payer; a retry always asks again and names the charge.
// The caller reloads through `changed`; the strip follows the reloaded
// recording and keeps only its confirmation, busy and failed state.
class TalkRecordingActions : public QWidget {
    Q_OBJECT
public:
    using Action = Components::Schemas::StartTalkRecordingAnalysis::ActionPayload;
    using Changed = std::function<QCoro::Task<>()>;

    // What an action would be sent with.
    struct Route {
        std::optional<QString> provider;
        std::optional<QString> billingToken;
        std::optional<QString> payer;
    };
    struct Confirm {
        Action action;
        bool retry;
    };

    TalkRecordingActions(TalkAiSession session, QSettings& defaults, QString threadId,
                         Components::Schemas::TalkRecording row, bool transcribe,
                         std::optional<Components::Schemas::TalkAiState> ai, std::function<void()> onOpen,
                         Changed changed, QWidget* parent = nullptr);

    // The caller's data changed: the steps are worked out again.
    void update(Components::Schemas::TalkRecording row, bool transcribe,
                std::optional<Components::Schemas::TalkAiState> ai);

    Route route(Action action) const;
    QString consentKey(Action action, const Route& route) const;
    // The start buttons: at once with stored consent, else after confirming.
    void request(Action action);
    // The retry of a failed analysis: always confirmed.
    void retry(Action action);
    QCoro::Task<> run(Action action, bool retry);

    const std::optional<Confirm>& confirm() const { return confirm_; }
    QMessageBox* confirmation() const;
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }

private:
    void setConfirm(std::optional<Confirm> confirm);
    void refresh();
    QWidget* stepView(Action action, RecordingStep step);
    QWidget* statusView(Action action);
    QWidget* setupView(Action action);

    TalkAiSession session_;
    QSettings& defaults_;
    QString threadId_;
    Components::Schemas::TalkRecording row_;
    bool transcribe_;
    std::optional<Components::Schemas::TalkAiState> ai_;
    std::function<void()> onOpen_;
    Changed changed_;
    std::optional<Confirm> confirm_;
    bool busy_ = false;
    bool failed_ = false;
    QPointer<QMessageBox> box_;
    QWidget* steps_ = nullptr;
    // What the rows were last built from: an unchanged strip is left as it
    // is, so that a poll never closes a sheet opened from it.
    struct Shown {
        std::optional<RecordingActionsPlan::Steps> steps;
        std::optional<Components::Schemas::TalkRecording::AnalysisPayload> analysis;
        std::optional<Components::Schemas::TalkAiState> ai;
        bool busy;
        bool failed;

        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};
