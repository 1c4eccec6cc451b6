#pragma once

#include <QtCore/QEasingCurve>

#include <chrono>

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
};
