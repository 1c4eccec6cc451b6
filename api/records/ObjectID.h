#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// Identifiers for objects made on the device before the service has seen
// them. They become the objects' identifiers at the service, so the form is
// fixed: 24 lowercase hexadecimal digits, the creation second (4 bytes, most
// significant first) then 8 random bytes, so that they sort by creation time.
namespace ObjectID {

QString make(const QDateTime& now);

}  // namespace ObjectID
