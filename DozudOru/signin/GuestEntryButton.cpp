/*
 * A flat, muted button whose colour follows the appearance and whose label follows the language
 * while it is on screen.
 */
#include "DozudOru/signin/GuestEntryButton.h"

#include "design-system/Appearance.h"
#include "design-system/DynamicColor.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Guest.h"

#include <QtCore/QEvent>

GuestEntryButton::GuestEntryButton(QWidget* parent) : QPushButton(L10n::Guest::continueLocal(), parent)
{
    setFlat(true);
    ZazorButtonRoles::set(this, ZazorButtonRole::plain);
    setFont(TypeScale::font(TypeScale::Style::footnote));
    setMinimumHeight(30);
    setCursor(Qt::PointingHandCursor);
    // A plain button draws its label in the palette's button text; the
    // muted colour is given again whenever the appearance changes.
    paintMuted();
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &GuestEntryButton::paintMuted);
}

void GuestEntryButton::paintMuted()
{
    // Starts from the current palette so that only the label's colour differs. Setting it sends a
    // palette change to changeEvent, which reacts to language changes alone, so the two do not
    // call each other in a loop.
    QPalette muted = palette();
    muted.setColor(QPalette::ButtonText, Theme::textMuted().current());
    setPalette(muted);
}

void GuestEntryButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setText(L10n::Guest::continueLocal());
}
