/*
 * Makes a 24-digit identifier from a creation time and random bytes.
 */
#include "api/records/ObjectID.h"

#include <QtCore/QByteArray>
#include <QtCore/QRandomGenerator>

namespace ObjectID {

QString make(const QDateTime& now)
{
    // Whole seconds truncated toward zero, kept modulo 2^32.
    const qint64 seconds = now.toMSecsSinceEpoch() / 1000;
    // The unsigned cast keeps times before 1970 well defined: -1 second becomes 0xffffffff.
    const auto stamp = quint32(quint64(seconds) & 0xffffffffu);

    QByteArray bytes;
    bytes.reserve(12);
    // Shifts of 24, 16, 8 and 0 put the highest byte first, so second 1 gives "00000001".
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((stamp >> shift) & 0xff));
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < 8; ++i)
        bytes.append(char(random->generate64() & 0xff));
    return QString::fromLatin1(bytes.toHex());
}

}  // namespace ObjectID
