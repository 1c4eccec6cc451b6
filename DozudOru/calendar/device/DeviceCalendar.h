#pragma once

#include <QtCore/QString>

// One calendar of the computer, as the settings and the calendar list it.
struct DeviceCalendar {
    // sRGB components from 0 to 1.
    struct RGB {
        double red = 0;
        double green = 0;
        double blue = 0;
        bool operator==(const RGB&) const = default;
    };

    // For calendars without a colour of their own.
    static const RGB fallbackColor;

    QString id;
    // As the system gives it; may be empty.
    QString name;
    // The account that holds the calendar.
    QString account;
    RGB rgb;

    const QString& identity() const { return id; }
    bool operator==(const DeviceCalendar&) const = default;
};

inline constexpr DeviceCalendar::RGB DeviceCalendar::fallbackColor{0.36, 0.55, 0.85};
