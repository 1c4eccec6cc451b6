#pragma once

#include <QtCore/QAnyStringView>

class QSettings;
class QVariant;

// Writes to settings only what changes them. QSettings rewrites (and syncs)
// its whole file after any setValue, even one that stores the value it
// already holds; a start that only confirms its settings writes nothing.
namespace SettingsWrite {

// Stores `value` under `key` unless the settings already hold it (read back
// as the same type: a file gives numbers and flags as text). True when it
// stored.
bool setIfChanged(QSettings& settings, QAnyStringView key, const QVariant& value);

}  // namespace SettingsWrite
