/*
 * Checks how PortalDesktopMotion reads desktop settings, as a table of namespace, key and value
 * with the expected answer. wrapped() puts every value in zero, one and two D-Bus variants, and
 * the answer must be the same at each depth. Power profile names are checked at the end.
 */
#include "platform/motion/PortalDesktopMotion.h"

#include <QtDBus/QDBusVariant>

#include <gtest/gtest.h>

namespace portal_desktop_motion_test {

QVariant wrapped(const QVariant& value, int times)
{
    // Each pass wraps the last result once more; with 0 times the value comes back as it was.
    QVariant v = value;
    for (int i = 0; i < times; ++i)
        v = QVariant::fromValue(QDBusVariant(v));
    return v;
}

// Each desktop's way of saying its animations are off, read as the portal
// hands it over (a variant inside a variant from Read, one from the signal).
TEST(PortalDesktopMotion, ReadsEachDesktopsAnimationSetting)
{
    const QString gnome = QStringLiteral("org.gnome.desktop.interface");
    const QString kde = QStringLiteral("org.kde.kdeglobals.KDE");
    const QString freedesktop = QStringLiteral("org.freedesktop.appearance");
    struct Case {
        QString nameSpace;
        QString key;
        QVariant value;
        // True means animations are off, false that they stay on, and nullopt that the setting
        // gives no answer.
        std::optional<bool> off;
    };
    const Case cases[] = {
        {gnome, QStringLiteral("enable-animations"), false, true},
        {gnome, QStringLiteral("enable-animations"), true, false},
        {kde, QStringLiteral("AnimationDurationFactor"), 0.0, true},
        {kde, QStringLiteral("AnimationDurationFactor"), 0.5, false},
        {kde, QStringLiteral("AnimationDurationFactor"), QStringLiteral("0"), true},
        {kde, QStringLiteral("AnimationDurationFactor"), QStringLiteral("fast"), false},
        {freedesktop, QStringLiteral("reduced-motion"), 1u, true},
        {freedesktop, QStringLiteral("reduced-motion"), 0u, false},
        {gnome, QStringLiteral("color-scheme"), QStringLiteral("prefer-dark"), std::nullopt},
        {gnome, QStringLiteral("enable-animations"), QVariant(), std::nullopt},
    };
    for (const Case& c : cases)
        for (int layers = 0; layers <= 2; ++layers)
            EXPECT_EQ(PortalDesktopMotion::animationsOffBy(c.nameSpace, c.key, wrapped(c.value, layers)), c.off)
                << c.nameSpace.toStdString() << " " << c.key.toStdString() << " " << layers;
    EXPECT_TRUE(PortalDesktopMotion::savesPower(QStringLiteral("power-saver")));
    EXPECT_FALSE(PortalDesktopMotion::savesPower(QStringLiteral("balanced")));
    EXPECT_FALSE(PortalDesktopMotion::savesPower(QStringLiteral("performance")));
}

}  // namespace portal_desktop_motion_test
