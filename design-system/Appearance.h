#pragma once

#include "design-system/ColorScheme.h"

#include <QtCore/QObject>
#include <QtGui/QPalette>

#include <atomic>

class QWidget;

// Which appearance the application draws in: light, dark, or the system's.
// Qt 6.4 offers no colour-scheme query, so the system's scheme is read
// from the application palette (dark when the window colour is darker than
// its text); the user's preference overrides it. When the effective scheme
// changes, every window gets the themed palette and every widget repaints,
// so colours resolved at paint time follow at once.
//
// The themed palette goes on the top-level windows, never on the
// application, so that the application palette keeps telling the system's
// scheme.
class Appearance final : public QObject {
    Q_OBJECT
public:
    enum class Preference { system, light, dark };

    // Made on first use; call it first on the main thread.
    static Appearance& instance();

    Preference preference() const { return preference_; }
    void setPreference(Preference preference);

    // The effective scheme: the preference, or the system's when it is
    // `system`. Safe to read from any thread.
    ColorScheme scheme() const { return ColorScheme(scheme_.load()); }
    ColorScheme systemScheme() const;

    static ColorScheme schemeOf(const QPalette& palette);
    // The widget palette built from the theme for a scheme.
    static QPalette palette(ColorScheme scheme);

Q_SIGNALS:
    void schemeChanged(ColorScheme scheme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Appearance();
    void refresh();
    void applyTo(QWidget* window) const;

    Preference preference_ = Preference::system;
    std::atomic<int> scheme_{int(ColorScheme::light)};
};
