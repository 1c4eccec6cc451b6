/*
 * Chooses the look from the pixel flag and names the button; it gets no parent here, so the caller
 * places it.
 */
#include "DozudOru/onboarding/OnboardingPrimaryStyle.h"

#include "design-system/ZazorButton.h"

ZazorButton* OnboardingPrimaryStyle::button(const QString& text, bool pixel, const QString& objectName)
{
    auto* button = new ZazorButton(pixel ? ZazorButtonStyle::Kind::dark : ZazorButtonStyle::Kind::primary, text);
    button->setObjectName(objectName);
    return button;
}
