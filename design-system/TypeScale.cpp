#include "design-system/TypeScale.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QThread>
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

QFont made(const QFont& application, int size, QFont::Weight weight)
{
    QFont font = application;
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

bool onInterfaceThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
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
    // Screens ask for the same dozen sizes and weights thousands of times:
    // on the interface's thread each pair is one font that all of them share
    // (fonts are implicitly shared), so what it resolved to is found once
    // rather than once per label, and a widget given it again compares it
    // at once. Made anew if the application's font changes; other threads
    // make their own each time.
    const QFont application = QGuiApplication::font();
    if (!type_scale::onInterfaceThread())
        return type_scale::made(application, size, weight);
    static QFont base;
    static QHash<quint64, QFont> shared;
    if (application != base) {
        shared.clear();
        base = application;
    }
    const quint64 key = (quint64(quint32(size)) << 32) | quint32(weight);
    if (const auto found = shared.constFind(key); found != shared.cend())
        return *found;
    return *shared.insert(key, type_scale::made(application, size, weight));
}

QFont TypeScale::monospaced(int size, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}
