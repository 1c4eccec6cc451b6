#pragma once

#include <QtCore/QObject>

class QSettings;

// The stored switch "world.pixel.enabled" (standard user defaults, off when
// absent) that chooses between the pixel world and the drawn figures. Views
// that follow it at once listen to `changed`, which every write through
// `setEnabled` announces: every write of the switch goes through here.
class PixelWorldSetting : public QObject {
    Q_OBJECT
public:
    static PixelWorldSetting& shared();

    static bool enabled();
    static void setEnabled(bool enabled);
    // The same switch in `defaults` (a screen given its own store).
    static bool enabled(const QSettings& defaults);
    static void setEnabled(QSettings& defaults, bool enabled);

Q_SIGNALS:
    void changed(bool enabled);

private:
    PixelWorldSetting() = default;
};
