#pragma once

#include "api/account/OnboardingFlowState.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>
#include <optional>

// Measures assistant requests for product analytics: "ai:request" when one
// starts and once when it ends, with a coarse duration, and the onboarding
// step "first_request" (tried, then answered or failed) while the flow waits
// for it. At most one request is measured at a time.
class AssistantRequestAnalytics {
public:
    using Properties = QMap<QString, QString>;
    using Sink = std::function<void(const QString& event, const Properties& properties)>;
    // Seconds of a monotonic clock.
    using Uptime = std::function<double()>;

    // Events go to the application's analytics; uptime to a steady clock.
    AssistantRequestAnalytics();
    AssistantRequestAnalytics(Sink sink, Uptime uptime);

    // `flow` is the application's onboarding state at the start.
    void start(const QString& mode, const QString& input, const std::optional<OnboardingFlowState>& flow);
    // Nothing when no request is measured.
    void end(const QString& phase);
    // "ai:request" outside a measurement (a retry, a settled reply).
    void send(const Properties& properties) const;

    // "under_1s", "1_3s", "3_10s", "10_30s" or "over_30s".
    static QString bucket(double seconds);

    const std::optional<QString>& mode() const { return mode_; }
    const std::optional<double>& started() const { return started_; }
    const std::optional<Properties>& firstRequest() const { return firstRequest_; }
    bool firstReplyMeasured() const { return firstReplyMeasured_; }
    const QString& lastMode() const { return lastMode_; }

private:
    std::optional<Properties> firstRequestStep(const std::optional<OnboardingFlowState>& flow) const;

    Sink sink_;
    Uptime uptime_;
    std::optional<QString> mode_;
    std::optional<double> started_;
    std::optional<Properties> firstRequest_;
    bool firstReplyMeasured_ = false;
    QString lastMode_ = QStringLiteral("remote");
};
