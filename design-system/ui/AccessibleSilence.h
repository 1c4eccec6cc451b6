#pragma once

class QWidget;

// Keeps what a widget draws away from screen readers. Call once, before the
// widget is first queried (in its constructor).
namespace AccessibleSilence {

// A decorative widget: it reports itself invisible and childless, so
// nothing drawn inside it is announced or reached.
void apply(QWidget* widget);

// A widget made of parts that read as one: it is a single text, its
// accessible name, and the parts inside it are not reached.
void ofChildren(QWidget* widget);

// A panel that another may stand in for: while it is hidden, nothing inside
// it is reached; shown, it is a plain container again.
void whileHidden(QWidget* widget);

}  // namespace AccessibleSilence
