#pragma once

#include "api/account/OnboardingFlowState.h"
#include "api/schema/Schemas/ProductMediaItem.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The decisions of the onboarding screens that need no widget: which step
// is current, which product video and texts belong to it, the countries
// offered and how a country reads, and which step of the service's flow a
// phase shows.
namespace OnboardingRules {

// The step at `index`, or none past the end.
std::optional<QString> currentStep(const QStringList& steps, int index);
// The first media item, in the order received, placed on that step.
std::optional<Components::Schemas::ProductMediaItem> currentMedia(
    const QList<Components::Schemas::ProductMediaItem>& media, const std::optional<QString>& step);
// The flow's text when present and not empty, else the media's when not
// empty, else the step's own.
QString stepText(const std::optional<QString>& presented, const std::optional<QString>& media, const QString& own);

// The nine countries every person is offered, in order.
const QStringList& baseCountries();
// The device's region first when it is not among them, then the nine.
QStringList offeredCountries(const QString& region);
// The regional-indicator flag of a code ("KZ" gives the Kazakh flag).
QString flag(const QString& code);
// The flag, a space and the name: the catalogue's, else the platform's in
// the interface language, else the code.
QString countryLabel(const QString& code, const QString& locale);
// A country the service takes: exactly two characters.
bool isCountry(const QString& code);

// The step of the flow that the phase shows now: the first of its phase,
// not handled here, not done, pending (or any state in "later"), of a kind
// this program shows.
std::optional<OnboardingFlowStep> flowStep(const OnboardingFlowState& flow, const QString& phase,
                                           const QSet<QString>& handled);
// The step list of the onboarding screen that shows a flow step of a
// personalisation kind ("profile_name" is "name"); empty for other kinds.
QStringList embeddedSteps(const QString& kind);

}  // namespace OnboardingRules
