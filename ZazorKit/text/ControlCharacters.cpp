/*
 * Filters text one UTF-16 unit at a time: a unit that is not a control passes, a white-space
 * control turns into a space, and other controls vanish. echoed() strips first and cuts second, so
 * removed characters don't use up its limit.
 */
#include "ZazorKit/text/ControlCharacters.h"

#include "ZazorKit/text/Graphemes.h"

namespace control_characters {

bool isBidiControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F
           || c == 0x061C;
}

bool isWhiteControl(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x0085;
}

}  // namespace control_characters

namespace ControlCharacters {

bool isControl(QChar c)
{
    const char16_t unit = c.unicode();
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || control_characters::isBidiControl(unit);
}

QString stripped(QStringView text, LineBreaks lineBreaks)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!isControl(c)) {
            result.append(c);
        } else if (lineBreaks == LineBreaks::kept && (c == u'\n' || c == u'\r')) {
            // Tested before the white-space case, which matches these two as well; by default
            // "\r\n" becomes two spaces.
            result.append(c);
        } else if (control_characters::isWhiteControl(c.unicode())) {
            result.append(u' ');
        }
    }
    return result;
}

QString echoed(QStringView text, int limit)
{
    const QString plain = stripped(text);
    const QString cut = Graphemes::prefix(plain, limit);
    return cut.size() < plain.size() ? cut + QStringLiteral("…") : cut;
}

}  // namespace ControlCharacters
