#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>

namespace L10n {

// One language's texts by key.
using Table = QHash<QString, QString>;
// The built-in tables by language code.
using Bundled = QMap<QString, Table>;
// Texts that replace built-in ones, by key.
using Overrides = QHash<QString, QString>;

} // namespace L10n
