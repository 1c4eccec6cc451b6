#pragma once

#include "design-system/DynamicColor.h"

class QAbstractButton;
class QWidget;

// What a push button does, which decides how ZazorStyle fills it:
// `primary` the one main action of a screen or sheet (filled in the primary
// colour), `secondary` every other action (a soft fill), `destructive` an
// action that deletes or leaves (filled in the danger colour), `plain` a
// button that reads as text (no fill until hovered), `link` a borderless
// button that reads as a link (the same, its label in the primary colour,
// the tint of borderless buttons), `plainDestructive` a borderless action
// that deletes or undoes (the same, its label in the danger colour), `success`
// an action that joins what is under way (filled in the success colour),
// `chip` a checkable choice among a row of them (a capsule filled in the
// accent colour while chosen, softly otherwise).
// `segment` is a part of ZazorSegmentedControl and is set by it alone.
//
// A button without a role of its own is `plain` when flat, `primary` when it
// is its dialog's default button, and `secondary` otherwise.
enum class ZazorButtonRole { primary, secondary, destructive, plain, segment, link, plainDestructive, success, chip };

namespace ZazorButtonRoles {

// Sets the role (a dynamic property the style reads) and redraws.
void set(QAbstractButton* button, ZazorButtonRole role);
ZazorButtonRole of(const QWidget* button);

// The fill behind the label and the label's colour for a role, checked or
// not (only segments, chips and checkable secondary buttons show their check).
const DynamicColor& fill(ZazorButtonRole role, bool checked = false);
const DynamicColor& label(ZazorButtonRole role, bool checked = false);

} // namespace ZazorButtonRoles
