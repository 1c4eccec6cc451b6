/*
 * Maps each text style to a pixel size and weight and builds fonts from the application font.
 * font() and system() make a fresh QFont each time, while measured() also gives metrics and keeps
 * its results for the interface thread until the application font is replaced.
 */
#include "design-system/TypeScale.h"

#include "design-system/InterfaceThreadCache.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>

#include <optional>
#include <vector>

namespace type_scale {

struct Entry {
    int size;
    QFont::Weight weight;
};

Entry entry(TypeScale::Style style)
{
    using S = TypeScale::Style;
    switch (style) {
    case S::largeTitle: return {26, QFont::Normal};
    case S::title: return {22, QFont::Normal};
    case S::title2: return {17, QFont::Normal};
    case S::title3: return {15, QFont::Normal};
    case S::headline: return {13, QFont::Bold};
    case S::subheadline: return {11, QFont::Normal};
    case S::body: return {13, QFont::Normal};
    case S::callout: return {12, QFont::Normal};
    case S::footnote: return {10, QFont::Normal};
    case S::caption: return {10, QFont::Normal};
    case S::caption2: return {10, QFont::Medium};
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it gets the same
    // font as body.
    return {13, QFont::Normal};
}

// Works on its own copy, so the family and other traits of the base carry over and the base stays
// as it was.
QFont sized(QFont font, int size, QFont::Weight weight)
{
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

// The measured fonts of the interface thread. Each holds a resolved font
// engine, which is what a fresh QFont would look up again on every measure.
// They are keyed on the application font object itself: setting a font, or
// the platform's font changing, replaces that object, and the next call
// rebuilds.
struct Cache {
    struct Entry {
        int size;
        QFont::Weight weight;
        TypeScale::Measured measured;
    };
    std::optional<QFont> base;
    std::vector<Entry> entries;
};

TypeScale::Measured measured(int size, QFont::Weight weight)
{
    const QFont base = QGuiApplication::font();
    Cache* kept = InterfaceThreadCache<Cache>::get();
    if (!kept) {
        const QFont font = sized(base, size, weight);
        return {font, QFontMetrics(font)};
    }
    // isCopyOf asks whether both share the same data, not whether they look equal. The copy kept
    // in base holds that data alive, so a later font cannot turn up at the same address and pass
    // for it.
    if (!kept->base || !base.isCopyOf(*kept->base)) {
        kept->base = base;
        kept->entries.clear();
    }
    for (const Cache::Entry& entry : kept->entries) {
        // The key is size and weight, not style, so footnote and caption, both 10 and normal,
        // share one entry.
        if (entry.size == size && entry.weight == weight)
            return entry.measured;
    }
    const QFont font = sized(base, size, weight);
    kept->entries.push_back({size, weight, {font, QFontMetrics(font)}});
    // Returned by value, so a caller's result survives a later push_back or clear.
    return kept->entries.back().measured;
}

} // namespace type_scale

int TypeScale::size(Style style)
{
    return type_scale::entry(style).size;
}

QFont::Weight TypeScale::weight(Style style)
{
    return type_scale::entry(style).weight;
}

QFont TypeScale::font(Style style)
{
    return system(size(style), weight(style));
}

QFont TypeScale::font(Style style, QFont::Weight weight)
{
    return system(size(style), weight);
}

TypeScale::Measured TypeScale::measured(Style style)
{
    return type_scale::measured(size(style), weight(style));
}

TypeScale::Measured TypeScale::measured(Style style, QFont::Weight weight)
{
    return type_scale::measured(size(style), weight);
}

QFont TypeScale::system(int size, QFont::Weight weight)
{
    return type_scale::sized(QGuiApplication::font(), size, weight);
}

QFont TypeScale::monospaced(int size, QFont::Weight weight)
{
    // Starts from the platform's fixed-width font, so a change of the application font does not
    // reach it.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}
