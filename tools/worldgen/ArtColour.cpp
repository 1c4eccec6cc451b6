#include "tools/worldgen/ArtColour.h"

#include <cmath>

namespace ArtColour {

std::optional<QRgb> parse(const QString& text)
{
    if (text.size() != 7 || text.front() != u'#') {
        return std::nullopt;
    }
    // The digits are checked by hand because toInt alone would also take a sign or a space, so
    // that "+f" would pass as 15.
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex) {
            return std::nullopt;
        }
    }
    return qRgb(text.mid(1, 2).toInt(nullptr, 16), text.mid(3, 2).toInt(nullptr, 16), text.mid(5, 2).toInt(nullptr, 16));
}

QString text(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour & 0xffffffu, 6, 16, QLatin1Char('0')).right(7).toLower();
}

QRgb mix(QRgb from, QRgb to, double f)
{
    // From 200 toward 0 by 0.25 gives 150. f is not clamped, so it must stay within 0 to 1 to keep
    // the channel in a byte.
    const auto channel = [f](int a, int b) { return int(std::lround(a + (b - a) * f)); };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)), channel(qBlue(from), qBlue(to)));
}

}  // namespace ArtColour
