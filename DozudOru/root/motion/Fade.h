#pragma once

#include <QtCore/QEasingCurve>

#include <chrono>
#include <optional>

class QWidget;

// Fades a widget in or out, easing out over the given duration; with
// animations off (Animations) it shows or goes at once. The opacity effect
// lives only while a fade runs, so a shown widget paints directly again.
class Fade {
public:
    static void in(QWidget* widget, std::chrono::milliseconds duration);
    // The widget takes no input while it fades and is deleted at the end.
    static void outAndDelete(QWidget* widget, std::chrono::milliseconds duration,
                             QEasingCurve curve = QEasingCurve::OutCubic);
    // Fades the widget out and hides it, ready to fade in again; a fade in
    // begun meanwhile takes over.
    static void outAndHide(QWidget* widget, std::chrono::milliseconds duration);
    // Draws one step of a fade that someone else drives: `opacity` under an
    // effect of its own while it runs (a widget that already carries another
    // effect keeps it and shows whole); none: at rest, painted directly,
    // shown or hidden.
    static void draw(QWidget* widget, std::optional<double> opacity, bool shown);
};
