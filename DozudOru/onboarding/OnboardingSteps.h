#pragma once

#include <QtCore/QString>

#include <functional>

class OnboardingModel;
class QVBoxLayout;
class QWidget;

// The bodies of the onboarding steps, one per step id, each over the
// screen's model: its title and hint first, then its fields and buttons,
// kept current from the model's changes.
namespace OnboardingSteps {

// The body for a step id; an empty one for ids this program does not know.
QWidget* body(const QString& step, OnboardingModel& model, std::function<void()> askVoice,
              std::function<void()> showDetails);

// A step body's column: no margins, the steps' spacing.
QVBoxLayout* column(QWidget* body);

// The title (words coming in) and hint every step starts with.
QWidget* header(OnboardingModel& model, QString ownTitle, QString ownHint);

QWidget* name(OnboardingModel& model);
QWidget* avatar(OnboardingModel& model);
QWidget* country(OnboardingModel& model);
QWidget* circle(OnboardingModel& model);
QWidget* island(OnboardingModel& model);
QWidget* ai(OnboardingModel& model, std::function<void()> askVoice, std::function<void()> showDetails);
QWidget* item(OnboardingModel& model);

}  // namespace OnboardingSteps
