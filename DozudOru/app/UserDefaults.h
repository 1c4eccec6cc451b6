#pragma once

class QSettings;

// The application's standard user defaults: the QSettings of the
// application's organisation and name, or the store a test put in its place.
namespace UserDefaults {

QSettings& standard();
// Puts `settings` (not owned) in place of the standard store; none restores it.
void setStandard(QSettings* settings);

}  // namespace UserDefaults
