/*
 * Reads a colour in two steps: scan turns the text into a number, using digitValue to find where
 * the digits end, and color splits that number into channels.
 */
#include "ZazorKit/figures/HexColor.h"

#include <limits>

namespace hex_color {

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace hex_color

quint64 HexColor::scan(QStringView text)
{
    QString cleaned = text.toString();
    cleaned.remove(QLatin1Char('#'));

    qsizetype i = 0;
    const qsizetype n = cleaned.size();
    while (i < n && cleaned.at(i).isSpace())
        ++i;
    // "0x" counts as a prefix only when a digit follows; otherwise the "0"
    // alone is the number.
    if (i + 2 < n && cleaned.at(i) == QLatin1Char('0')
        && (cleaned.at(i + 1) == QLatin1Char('x') || cleaned.at(i + 1) == QLatin1Char('X'))
        && hex_color::digitValue(cleaned.at(i + 2)) >= 0)
        i += 2;

    quint64 value = 0;
    bool saturated = false;
    for (; i < n; ++i) {
        const int d = hex_color::digitValue(cleaned.at(i));
        if (d < 0)
            break;
        // Tested before the shift, which would push out any of the top four bits. Leading zeros
        // therefore never saturate, however many there are.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            saturated = true;
        value = (value << 4) | quint64(d);
    }
    return saturated ? std::numeric_limits<quint64>::max() : value;
}

// "#B04E2A" gives (176, 78, 42). Text without digits gives black, and a saturated number gives
// white.
QColor HexColor::color(QStringView text)
{
    const quint64 v = scan(text);
    return QColor::fromRgb(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}
