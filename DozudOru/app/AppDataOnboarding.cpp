// The server-driven onboarding flow, its decisions and the re-entry card.
#include "DozudOru/app/AppData.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "api/client/Json.h"
#include "api/records/HintsState.h"
#include "api/records/OnboardingState.h"
#include "l10n/engine/L10n.h"
#include "store/LocalStore.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>

namespace app_data_onboarding {

Q_LOGGING_CATEGORY(log, "app.zazor.client.onboarding")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

const QString flowKey = QStringLiteral("onboarding.flow");
const QString decisionsKey = QStringLiteral("onboarding.flow.decisions");

// Every pending screen that has a decision takes it.
void applyDecisions(OnboardingFlowState& flow, const QMap<QString, QString>& decisions)
{
    for (OnboardingFlowStep& step : flow.screens) {
        if (step.state == QLatin1String("pending") && decisions.contains(step.id))
            step.state = decisions.value(step.id);
    }
}

// Turns a failed request into an empty value, so that refreshReentry can await two requests
// without one failure discarding the other's answer. The task is moved into this frame, which
// keeps it alive while it runs.
template <class T> QCoro::Task<std::optional<T>> optionalOf(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

}  // namespace app_data_onboarding

void AppData::storeFlow(const OnboardingFlowState& flow)
{
    store_->setMeta(app_data_onboarding::flowKey, QString::fromUtf8(JsonWriter::serialize(flow)));
}

// Prefers the service's flow and falls back to the stored one. Decisions recorded on this device
// are laid over a fetched flow and sent again, so an answer whose request failed isn't lost. An
// incompatible flow is still set and stored, but gets no decisions. The result is empty if neither
// source gives a flow or the object is gone.
QCoro::Task<std::optional<OnboardingFlowState>> AppData::loadOnboardingFlow()
{
    using namespace app_data_onboarding;
    QPointer<AppData> self(this);
    const ZazorClient client = client_;
    bool fetched = false;
    try {
        OnboardingFlowState flow = co_await client.onboardingFlow(L10n::locale());
        if (!self)
            co_return std::nullopt;
        if (flow.compatible) {
            const QMap<QString, QString> decisions = onboardingDecisions();
            for (auto it = decisions.cbegin(); it != decisions.cend(); ++it) {
                const auto screen = std::find_if(flow.screens.begin(), flow.screens.end(),
                                                 [&](const OnboardingFlowStep& step) { return step.id == it.key(); });
                // A decision for a screen that is not in this flow is neither applied nor sent,
                // but it stays stored.
                if (screen == flow.screens.end())
                    continue;
                for (OnboardingFlowStep& step : flow.screens) {
                    // Only a pending state gives way to the stored decision; a state already
                    // settled by the service is kept.
                    if (step.id == it.key() && step.state == QLatin1String("pending")) {
                        step.state = it.value();
                        break;
                    }
                }
                try {
                    co_await client.answerOnboardingFlow(it.key(), it.value(), flow.revision);
                } catch (const std::exception& error) {
                    // One failed request does not end the loop: the step keeps its local state and
                    // the remaining decisions are still tried.
                    app_data_onboarding::note("stored decision not sent:", error.what());
                }
                if (!self)
                    co_return std::nullopt;
            }
        }
        setOnboardingFlow(flow);
        // Marks that the fetch itself succeeded, so an error from storeFlow below is logged as a
        // caching failure.
        fetched = true;
        storeFlow(flow);
        co_return flow;
    } catch (const std::exception& error) {
        app_data_onboarding::note((fetched ? "flow not cached:" : "flow not fetched:"), error.what());
    }
    if (!self)
        co_return std::nullopt;
    try {
        // No decisions are applied here: recordOnboardingDecision already writes them into the
        // stored flow when it has one loaded.
        if (const std::optional<QString> cached = store_->meta(flowKey)) {
            const OnboardingFlowState flow = JsonReader::decode<OnboardingFlowState>(cached->toUtf8());
            setOnboardingFlow(flow);
            co_return flow;
        }
    } catch (const std::exception& error) {
        app_data_onboarding::note("cached flow not read:", error.what());
    }
    co_return std::nullopt;
}

QMap<QString, QString> AppData::onboardingDecisions() const
{
    try {
        const std::optional<QString> stored = store_->meta(app_data_onboarding::decisionsKey);
        if (stored)
            return JsonReader::decode<QMap<QString, QString>>(stored->toUtf8());
    } catch (const std::exception&) {
    }
    return {};
}

// Stores the decision first and sends it afterwards, so that loadOnboardingFlow can send it again
// if the request fails. That failure is not caught here and reaches whoever awaits the task; the
// analytics event is then not recorded. The arguments are taken by value because they are used
// after the wait.
QCoro::Task<> AppData::recordOnboardingDecision(OnboardingFlowStep step, QString decision, QString revision)
{
    using namespace app_data_onboarding;
    QMap<QString, QString> decisions = onboardingDecisions();
    decisions.insert(step.id, decision);
    store_->setMeta(decisionsKey, QString::fromUtf8(JsonWriter::serialize(decisions)));
    if (onboardingFlow_) {
        OnboardingFlowState flow = *onboardingFlow_;
        applyDecisions(flow, decisions);
        setOnboardingFlow(flow);
        storeFlow(flow);
    }
    // From here on only the copy and the arguments are used, so the request can finish without
    // this object.
    const ZazorClient client = client_;
    co_await client.answerOnboardingFlow(step.id, decision, revision);
    AppAnalytics::event(QStringLiteral("onboarding:flow_step"), {{QStringLiteral("id"), step.id},
                                                                 {QStringLiteral("kind"), step.kind},
                                                                 {QStringLiteral("revision"), revision},
                                                                 {QStringLiteral("outcome"), decision}});
}

// Works out which steps the re-entry card offers and whether it is hidden. The onboarding state is
// required, and without it nothing changes. The hints are optional: if they fail, the steps are
// still updated and the card's visibility stays as it was.
QCoro::Task<> AppData::refreshReentry()
{
    using namespace app_data_onboarding;
    if (isLocal_)
        co_return;
    QPointer<AppData> self(this);
    const ZazorClient client = client_;
    // Both requests are under way before either is awaited.
    QCoro::Task<std::optional<OnboardingState>> onboardingRequest = optionalOf(client.onboarding());
    QCoro::Task<std::optional<HintsState>> hintsRequest = optionalOf(client.hints());
    const std::optional<OnboardingState> onboarding = co_await std::move(onboardingRequest);
    const std::optional<HintsState> hints = co_await std::move(hintsRequest);
    if (!self || !onboarding)
        co_return;
    const std::optional<OnboardingFlowState> flow = co_await loadOnboardingFlow();
    if (!self)
        co_return;
    // A compatible flow decides alone, even when it has no later steps. Otherwise the older
    // state's resumable steps count, but only when nothing is pending: pending [a] with resumable
    // [b] gives an empty list.
    QStringList steps;
    if (flow && flow->compatible)
        steps = flow->laterSteps();
    else if (onboarding->pending.isEmpty())
        steps = QStringList(onboarding->resumable.value_or(QList<QString>()));
    setReentrySteps(steps);
    if (hints)
        setReentryHidden(hints->disabled || hints->seen.contains(QStringLiteral("reentry")));
}

QCoro::Task<> AppData::resumeOnboarding(QString from)
{
    // Counted before the request, because the list is emptied below and may also change during the
    // wait.
    const qsizetype left = reentrySteps_.size();
    QPointer<AppData> self(this);
    const ZazorClient client = client_;
    OnboardingState state;
    try {
        state = co_await client.resumeOnboarding();
    } catch (const std::exception& error) {
        app_data_onboarding::note("onboarding not resumed:", error.what());
        co_return;
    }
    if (!self)
        co_return;
    AppAnalytics::track(QStringLiteral("onboarding:resume"), {{QStringLiteral("from"), from}, {QStringLiteral("left"), left}});
    // Reached only once the service has agreed; after a failure the card keeps its steps and can
    // be used again.
    setReentrySteps({});
    setResumedOnboarding(QStringList(state.pending));
}

QCoro::Task<> AppData::hideReentry()
{
    // Hidden before the request, so the card goes at once and stays hidden here even if the
    // request fails. The name sent below must match the one refreshReentry looks for among the
    // seen hints, which decides whether the card comes back.
    setReentryHidden(true);
    const ZazorClient client = client_;
    try {
        co_await client.seeHint(QStringLiteral("reentry"));
    } catch (const std::exception& error) {
        app_data_onboarding::note("re-entry hint not marked:", error.what());
    }
}
