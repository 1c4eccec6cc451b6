/*
 * Follows one assistant request from start to end and reports it through an injected sink, with
 * time from an injected clock. start() keeps the mode, the clock reading and, when onboarding
 * waits for a first request, that step's properties. end() takes the same state out again, so a
 * second end() without a new start() sends nothing. The step's two events carry the same attempt
 * id, because end() reuses the properties built at the start.
 */
#include "DozudOru/assistant/model/AssistantRequestAnalytics.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "ZazorKit/analytics/AnalyticsMeasurement.h"

#include <QtCore/QUuid>

#include <chrono>

namespace assistant_request_analytics {

const QString requestEvent = QStringLiteral("ai:request");
const QString stepEvent = QStringLiteral("onboarding:flow_step");

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace assistant_request_analytics

using namespace assistant_request_analytics;

AssistantRequestAnalytics::AssistantRequestAnalytics()
    : AssistantRequestAnalytics([](const QString& event, const Properties& properties) {
          AppAnalytics::event(event, properties);
      },
                                steadySeconds)
{
}

AssistantRequestAnalytics::AssistantRequestAnalytics(Sink sink, Uptime uptime)
    : sink_(std::move(sink)), uptime_(std::move(uptime))
{
}

QString AssistantRequestAnalytics::bucket(double seconds)
{
    return AnalyticsMeasurement::duration(seconds);
}

std::optional<AssistantRequestAnalytics::Properties> AssistantRequestAnalytics::firstRequestStep(
    const std::optional<OnboardingFlowState>& flow) const
{
    // After one measured answer this object stops reporting the step, even if the flow passed in
    // still lists it as pending.
    if (firstReplyMeasured_ || !flow || !flow->compatible || flow->finished)
        return std::nullopt;
    const std::optional<OnboardingFlowStep> step = flow->firstPending();
    // A first-request step that comes later in the flow does not count; it has to be the first one
    // pending.
    if (!step || step->kind != QLatin1String("first_request"))
        return std::nullopt;
    return Properties{{QStringLiteral("id"), step->id},
                      {QStringLiteral("kind"), step->kind},
                      {QStringLiteral("revision"), flow->revision},
                      {QStringLiteral("attempt"), QUuid::createUuid().toString(QUuid::WithoutBraces).toLower()}};
}

void AssistantRequestAnalytics::start(const QString& mode, const QString& input,
                                      const std::optional<OnboardingFlowState>& flow)
{
    mode_ = mode;
    started_ = uptime_();
    firstRequest_ = firstRequestStep(flow);
    if (firstRequest_) {
        Properties step = *firstRequest_;
        step.insert(QStringLiteral("outcome"), QStringLiteral("request"));
        sink_(stepEvent, step);
    }
    // Unlike mode_, this survives end(), so the mode of the latest request stays readable
    // afterwards.
    lastMode_ = mode;
    sink_(requestEvent, {{QStringLiteral("phase"), QStringLiteral("start")},
                         {QStringLiteral("surface"), QStringLiteral("chat")},
                         {QStringLiteral("mode"), mode},
                         {QStringLiteral("input"), input}});
}

void AssistantRequestAnalytics::end(const QString& phase)
{
    if (!mode_)
        return;
    const QString mode = *std::exchange(mode_, std::nullopt);
    std::optional<QString> duration;
    // The exchange empties started_ while reading it. A start at 12.0 and an end at 14.5 give 2.5
    // seconds, reported as "1_3s".
    if (started_)
        duration = bucket(uptime_() - *std::exchange(started_, std::nullopt));
    Properties properties{{QStringLiteral("phase"), phase},
                          {QStringLiteral("surface"), QStringLiteral("chat")},
                          {QStringLiteral("mode"), mode}};
    if (duration)
        properties.insert(QStringLiteral("duration"), *duration);
    sink_(requestEvent, properties);

    const bool answered = phase == QLatin1String("answer") || phase == QLatin1String("recovered");
    // Any other phase closes the step without an outcome event. Only an answer sets
    // firstReplyMeasured_, so after a failure the next start() can report the step again under a
    // new attempt id.
    if (firstRequest_ && (answered || phase == QLatin1String("failure"))) {
        Properties step = *firstRequest_;
        step.insert(QStringLiteral("outcome"), answered ? QStringLiteral("done") : QStringLiteral("failure"));
        if (duration)
            step.insert(QStringLiteral("duration"), *duration);
        if (answered)
            firstReplyMeasured_ = true;
        sink_(stepEvent, step);
    }
    firstRequest_.reset();
}

void AssistantRequestAnalytics::send(const Properties& properties) const
{
    sink_(requestEvent, properties);
}
