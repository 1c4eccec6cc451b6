/*
 * Cuts the text into views at the separator and parses each one by itself. A piece that fails
 * leaves no gap or zero behind, so "9:x:30" gives 9 and 30, and callers must check how many
 * numbers came back.
 */
#include "ZazorKit/tasks/NumberPieces.h"

namespace number_pieces {

bool readDecimal(QStringView piece, qint64& out)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == u'+' || piece[i] == u'-')) {
        negative = piece[i] == u'-';
        ++i;
    }
    // A lone sign is no number. Eighteen digits stay below the qint64 maximum of about 9.2e18, so
    // the loop cannot overflow.
    if (i == piece.size() || piece.size() - i > 18)
        return false;
    qint64 value = 0;
    for (; i < piece.size(); ++i) {
        const char16_t c = piece[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    out = negative ? -value : value;
    return true;
}

} // namespace number_pieces

QList<qint64> NumberPieces::read(const QString& text, QChar separator)
{
    QList<qint64> numbers;
    for (QStringView piece : QStringView(text).split(separator, Qt::SkipEmptyParts)) {
        qint64 value = 0;
        if (number_pieces::readDecimal(piece, value))
            numbers.append(value);
    }
    return numbers;
}
