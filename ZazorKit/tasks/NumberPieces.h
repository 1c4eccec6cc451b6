#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Reads the numbers of texts such as clock times ("09:30") and day keys
// ("2025-03-07"): the text is split at the separator, empty pieces are
// dropped, and so is every piece that is not a decimal integer with an
// optional leading sign.
namespace NumberPieces {

QList<qint64> read(const QString& text, QChar separator);

} // namespace NumberPieces
