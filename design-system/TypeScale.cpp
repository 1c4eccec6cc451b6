#include "design-system/TypeScale.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>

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
    return {13, QFont::Normal};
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

QFont TypeScale::system(int size, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

QFont TypeScale::monospaced(int size, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}
