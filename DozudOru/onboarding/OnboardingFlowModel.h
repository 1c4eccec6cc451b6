#pragma once

#include "api/account/OnboardingFlowState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <functional>
#include <optional>

class AppData;

// The service's onboarding flow, one step at a time: which step the phase
// shows now, the decisions recorded through the application state (which
// keeps, sends and reports them), the reloads after them, and the end of
// the screen when no step is left or the person puts the flow aside.
class OnboardingFlowModel : public QObject {
    Q_OBJECT
public:
    OnboardingFlowModel(AppData& data, QString phase, OnboardingFlowState flow, std::function<void()> onFinish,
                        QObject* parent = nullptr);

    const QString& phase() const { return phase_; }
    const OnboardingFlowState& flow() const { return flow_; }
    std::optional<OnboardingFlowStep> currentStep() const;
    bool isBusy() const { return busy_; }
    bool failed() const { return failed_; }
    AppData* data() const { return data_; }

    // Shown: nothing to show ends the screen; else the step's view is reported.
    void appeared();
    // "Next" on a card: done, then the reloaded flow decides what follows.
    QCoro::Task<> next();
    // "Not now" and "Done": deferred, then the screen ends either way.
    QCoro::Task<> putAside();
    // "Configure models": the AI tab first, then as putAside.
    QCoro::Task<> configureModels();
    // The embedded setup screen finished the current step.
    QCoro::Task<> stepHandled();
    // An example request goes into the assistant's composer.
    void useExample(const QString& text);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<bool> record(QString decision);
    QCoro::Task<> reload();
    void trackView();
    void finish();

    QPointer<AppData> data_;
    QString phase_;
    OnboardingFlowState flow_;
    std::function<void()> onFinish_;
    QSet<QString> handled_;
    bool busy_ = false;
    bool failed_ = false;
    std::optional<QString> viewed_;
};
