#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>

#include <cmath>

// Digits of one width, so that times, counts and clocks keep their width
// while they change and line up in columns ("09:00" over "11:11"). From Qt
// 6.7 the font is asked for its tabular figures. Before that the font is
// kept when its digits are already of one width (as in DejaVu Sans and Noto
// Sans), and the desktop's fixed-width family stands in otherwise.
namespace MonospacedDigits {

// Measured once per font: grids ask on every paint.
inline bool even(const QFont& font)
{
    thread_local QHash<QString, bool> known;
    const QString key = font.key();
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    const QFontMetricsF metrics(font);
    const double zero = metrics.horizontalAdvance(QLatin1Char('0'));
    bool same = true;
    for (char digit = '1'; digit <= '9' && same; ++digit)
        same = std::abs(metrics.horizontalAdvance(QLatin1Char(digit)) - zero) <= 0.01;
    known.insert(key, same);
    return same;
}

inline QFont of(QFont font)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    font.setFeature(QFont::Tag("tnum"), 1);
#else
    if (!even(font)) {
        font.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
        font.setStyleHint(QFont::Monospace);
    }
#endif
    return font;
}

} // namespace MonospacedDigits
