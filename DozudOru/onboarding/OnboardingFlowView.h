#pragma once

#include "DozudOru/onboarding/OnboardingFlowModel.h"
#include "ZazorKit/routes/Route.h"
#include "design-system/ui/Screen.h"

#include <memory>
#include <optional>

template <class R> class NavigationStack;
class HttpTransport;
class QVBoxLayout;
class Session;
class QSettings;

// The service's onboarding flow on screen: the setup screen for one
// personalisation step, the first request to the assistant with its
// examples, or a card (title, explanation, picture, video, its buttons).
class OnboardingFlowView : public Screen {
    Q_OBJECT
public:
    OnboardingFlowView(QString phase, OnboardingFlowState flow, std::function<void()> onFinish, AppData& data,
                       Session* session, QSettings& defaults, QWidget* parent = nullptr);

    OnboardingFlowModel& model() const { return *model_; }
    QWidget* content() const { return content_; }
    // The first request's chat and the routes its replies opened.
    NavigationStack<Route>* assistantPath() const { return assistantPath_.get(); }

protected:
    void appear() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* embedded(const OnboardingFlowStep& step, const QStringList& steps);
    QWidget* firstRequest(const OnboardingFlowStep& step);
    QWidget* card(const OnboardingFlowStep& step);
    QWidget* picture(const QUrl& url);

    OnboardingFlowModel* model_;
    Session* session_;
    QSettings& defaults_;
    QVBoxLayout* host_;
    QWidget* content_ = nullptr;
    std::optional<QString> shownId_;
    HttpTransport* network_ = nullptr;
    std::shared_ptr<NavigationStack<Route>> assistantPath_;
};
