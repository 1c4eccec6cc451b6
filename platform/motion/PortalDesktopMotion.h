#pragma once

#include "platform/motion/DesktopMotion.h"

#include <QtCore/QVariant>
#include <QtDBus/QDBusVariant>

#include <optional>

// The desktop's motion settings over D-Bus, read without blocking the start:
// - animations through the settings portal (org.freedesktop.portal.Settings
//   on the session bus): GNOME's "enable-animations" of
//   org.gnome.desktop.interface and KDE's "AnimationDurationFactor" of
//   org.kde.kdeglobals.KDE, and the portal's own "reduced-motion" of
//   org.freedesktop.appearance, followed through SettingChanged;
// - the power profile of power-profiles-daemon on the system bus (its
//   ActiveProfile, "power-saver" when saving), followed through its
//   PropertiesChanged.
// A desktop that offers neither answers "animate, no power saving".
class PortalDesktopMotion final : public DesktopMotion {
    Q_OBJECT
public:
    explicit PortalDesktopMotion(QObject* parent = nullptr);

    bool animationsOff() const override { return gnomeOff_ || kdeOff_ || reducedOff_; }
    bool powerSaver() const override { return powerSaver_; }

    // Whether a portal setting switches animations off; none for a setting
    // that says nothing about them. The value may come wrapped in variants.
    static std::optional<bool> animationsOffBy(const QString& nameSpace, const QString& key, const QVariant& value);
    // Whether a power profile saves power.
    static bool savesPower(const QString& profile);

private Q_SLOTS:
    void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
    void powerPropertiesChanged(const QString& interfaceName, const QVariantMap& changed, const QStringList& invalidated);

private:
    void connectBuses();
    void readSetting(const QString& nameSpace, const QString& key);
    void readPowerProfile();
    void apply(const QString& nameSpace, const QString& key, const QVariant& value);
    void setPowerSaver(bool on);

    bool gnomeOff_ = false;
    bool kdeOff_ = false;
    // The portal's own reduced-motion preference (org.freedesktop.appearance).
    bool reducedOff_ = false;
    bool powerSaver_ = false;
};
