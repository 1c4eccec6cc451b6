#pragma once

#include <QtCore/QString>

// The device under the name shared views use: always the desktop.
class UIDevice {
public:
    enum class Idiom { pad, phone, mac };

    class Device {
    public:
        // The operating system's readable version.
        QString systemVersion() const;
        Idiom userInterfaceIdiom() const { return Idiom::mac; }
    };

    static const Device& current();
};
