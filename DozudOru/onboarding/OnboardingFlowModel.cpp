/*
 * Drives the flow from the state last loaded: the current step is worked out from it, a decision
 * is recorded, the state is loaded again, and changed tells the view to look anew. When no step is
 * left, onFinish_ is called. The owner may destroy the model during a wait or in that callback, so
 * the coroutines hold a QPointer to the model and test it before touching members again.
 */
#include "DozudOru/onboarding/OnboardingFlowModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/onboarding/OnboardingRules.h"

#include <QtCore/QLoggingCategory>

namespace onboarding_flow_model {

Q_LOGGING_CATEGORY(log, "app.zazor.client.onboarding")

}  // namespace onboarding_flow_model

OnboardingFlowModel::OnboardingFlowModel(AppData& data, QString phase, OnboardingFlowState flow,
                                         std::function<void()> onFinish, QObject* parent)
    : QObject(parent), data_(&data), phase_(std::move(phase)), flow_(std::move(flow)), onFinish_(std::move(onFinish))
{
}

std::optional<OnboardingFlowStep> OnboardingFlowModel::currentStep() const
{
    // Worked out on each call from the flow, the phase and the handled ids, so there is no stored
    // step to keep in line with them.
    return OnboardingRules::flowStep(flow_, phase_, handled_);
}

void OnboardingFlowModel::appeared()
{
    if (!currentStep()) {
        finish();
        return;
    }
    trackView();
}

void OnboardingFlowModel::trackView()
{
    const std::optional<OnboardingFlowStep> step = currentStep();
    // Drops repeats in a row, such as a reload that leaves the same step. Only the last id is
    // kept: A, B, A reports three views.
    if (!step || viewed_ == step->id)
        return;
    viewed_ = step->id;
    AppAnalytics::track(QStringLiteral("onboarding:flow_step"),
                        QJsonObject{{QStringLiteral("id"), step->id},
                                    {QStringLiteral("kind"), step->kind},
                                    {QStringLiteral("revision"), flow_.revision},
                                    {QStringLiteral("outcome"), QStringLiteral("view")}});
}

void OnboardingFlowModel::finish()
{
    if (onFinish_)
        onFinish_();
}

// The decision is taken by value because the coroutine outlives the caller's expression. False
// means no step, no application state or a failed call; the exception ends here.
QCoro::Task<bool> OnboardingFlowModel::record(QString decision)
{
    const std::optional<OnboardingFlowStep> step = currentStep();
    if (!step || !data_)
        co_return false;
    try {
        co_await data_->recordOnboardingDecision(*step, decision, flow_.revision);
    } catch (const std::exception& error) {
        qCInfo(onboarding_flow_model::log) << "onboarding decision not recorded:" << error.what();
        co_return false;
    }
    co_return true;
}

QCoro::Task<> OnboardingFlowModel::next()
{
    if (busy_)
        co_return;
    // Set before the first wait, so a second click returns at once. reload() emits changed while
    // this still holds, so a new card starts disabled until the last changed below.
    busy_ = true;
    Q_EMIT changed();
    const QPointer<OnboardingFlowModel> self(this);
    const bool recorded = co_await record(QStringLiteral("done"));
    if (!self)
        co_return;
    if (recorded)
        co_await self->reload();
    else
        self->failed_ = true;
    if (!self)
        co_return;
    self->busy_ = false;
    Q_EMIT self->changed();
}

QCoro::Task<> OnboardingFlowModel::putAside()
{
    const QPointer<OnboardingFlowModel> self(this);
    // The result is ignored on purpose: a failed record doesn't keep the screen open.
    co_await record(QStringLiteral("deferred"));
    if (self)
        self->finish();
}

QCoro::Task<> OnboardingFlowModel::configureModels()
{
    if (data_) {
        data_->router().setPath(AppTab::ai, {});
        data_->router().setTab(AppTab::ai);
    }
    co_await putAside();
}

QCoro::Task<> OnboardingFlowModel::stepHandled()
{
    if (const std::optional<OnboardingFlowStep> step = currentStep())
        handled_.insert(step->id);
    Q_EMIT changed();
    co_await reload();
}

void OnboardingFlowModel::useExample(const QString& text)
{
    if (data_)
        data_->router().setAssistantDraft(text);
}

QCoro::Task<> OnboardingFlowModel::reload()
{
    if (!data_)
        co_return;
    const QPointer<OnboardingFlowModel> self(this);
    const std::optional<OnboardingFlowState> flow = co_await data_->loadOnboardingFlow();
    if (!self)
        co_return;
    if (flow)
        self->flow_ = *flow;
    else
        self->failed_ = true;
    // changed comes before finish(), which may end the model, so nothing touches members after it.
    Q_EMIT self->changed();
    if (!self->currentStep())
        self->finish();
    else
        self->trackView();
}
