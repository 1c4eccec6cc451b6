#pragma once

#include <QtCore/QString>

class ZazorButton;

// The main button of every onboarding step ("Next", "Build the island"…):
// the dark pixel look while the pixel world is on, else the filled primary
// look. Disabling, text and action stay the caller's.
namespace OnboardingPrimaryStyle {

ZazorButton* button(const QString& text, bool pixel, const QString& objectName);

}  // namespace OnboardingPrimaryStyle
