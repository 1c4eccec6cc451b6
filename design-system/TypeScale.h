#pragma once

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

// The text styles that screens name ("title 2", "caption"), with the sizes
// and weights of the desktop defaults. Sizes are points of the interface,
// that is logical pixels, so text measures the same on every platform.
class TypeScale {
public:
    enum class Style {
        largeTitle,
        title,
        title2,
        title3,
        headline,
        subheadline,
        body,
        callout,
        footnote,
        caption,
        caption2,
    };

    static int size(Style style);
    static QFont::Weight weight(Style style);

    // The system font in the style's size and weight.
    static QFont font(Style style);
    // The style's size at another weight ("subheadline, semibold").
    static QFont font(Style style, QFont::Weight weight);
    // A style's font with its metrics, for code that measures and draws many
    // rows: made once per size and weight, and made anew when the application
    // font they derive from is replaced. Off the main thread, made each time.
    struct Measured {
        QFont font;
        QFontMetrics metrics;
    };
    static Measured measured(Style style);
    static Measured measured(Style style, QFont::Weight weight);

    // The system font at a given size and weight ("a semibold 14-point
    // system font").
    static QFont system(int size, QFont::Weight weight = QFont::Normal);
    // The same, monospaced.
    static QFont monospaced(int size, QFont::Weight weight = QFont::Normal);
};
