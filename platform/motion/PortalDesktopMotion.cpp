/*
 * Keeps four flags, three for animations and one for power saving, up to date from D-Bus by
 * asynchronous calls. After the first paint it subscribes to each bus's change signal and then
 * asks for the present values. Replies and signals meet in apply() and setPowerSaver(), which
 * store a flag and emit changed() only when it differs. Until a reply arrives, or if none does,
 * the flags stay false and views animate.
 */
#include "platform/motion/PortalDesktopMotion.h"

#include "platform/async/AfterFirstPaint.h"

#include <QtCore/QLoggingCategory>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusVariant>

namespace portal_desktop_motion {

Q_LOGGING_CATEGORY(log, "app.zazor.client.motion")

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeAnimations = QStringLiteral("enable-animations");
const QString kdeGlobals = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kdeAnimationSpeed = QStringLiteral("AnimationDurationFactor");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString reducedMotion = QStringLiteral("reduced-motion");

const QString powerService = QStringLiteral("net.hadess.PowerProfiles");
const QString powerPath = QStringLiteral("/net/hadess/PowerProfiles");
const QString powerInterface = QStringLiteral("net.hadess.PowerProfiles");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString activeProfile = QStringLiteral("ActiveProfile");

// Peels off however many variant layers there are, so that replies and signals share one reader. A
// plain value passes through unchanged, and an invalid one stays invalid for the caller to reject.
QVariant unwrapped(QVariant value)
{
    // The portal's Read answers a variant inside a variant; a signal's value
    // comes in one.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

}  // namespace portal_desktop_motion

PortalDesktopMotion::PortalDesktopMotion(QObject* parent) : DesktopMotion(parent)
{
    // The buses are not the start's business: the first frame is drawn
    // animating, and a calm desktop stills it a moment later.
    AfterFirstPaint::later(this, [this] { connectBuses(); });
}

// On each bus the subscription comes before the reads, so that a change made while a read is under
// way still arrives as a signal. The buses are independent: a missing one leaves only its own
// flags at false.
void PortalDesktopMotion::connectBuses()
{
    using namespace portal_desktop_motion;
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected()) {
        session.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                        SLOT(settingChanged(QString, QString, QDBusVariant)));
        readSetting(gnomeInterface, gnomeAnimations);
        readSetting(kdeGlobals, kdeAnimationSpeed);
        readSetting(appearance, reducedMotion);
    }
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected()) {
        system.connect(powerService, powerPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                       SLOT(powerPropertiesChanged(QString, QVariantMap, QStringList)));
        readPowerProfile();
    }
}

// No value means "leave the flags alone", as for the many other settings SettingChanged reports,
// while false clears a flag set earlier.
std::optional<bool> PortalDesktopMotion::animationsOffBy(const QString& nameSpace, const QString& key,
                                                         const QVariant& value)
{
    using namespace portal_desktop_motion;
    const QVariant v = unwrapped(value);
    if (!v.isValid())
        return std::nullopt;
    // The sense is inverted: the setting says whether animations are enabled, the result whether
    // they are off.
    if (nameSpace == gnomeInterface && key == gnomeAnimations)
        return !v.toBool();
    if (nameSpace == kdeGlobals && key == kdeAnimationSpeed) {
        bool ok = false;
        const double factor = v.toDouble(&ok);
        // 0 is KDE's "instant": no animation at all.
        return ok && factor <= 0;
    }
    // Only 1 asks for less motion; 0, or a value that does not convert, gives false and lifts an
    // earlier request.
    if (nameSpace == appearance && key == reducedMotion)
        return v.toUInt() == 1;
    return std::nullopt;
}

bool PortalDesktopMotion::savesPower(const QString& profile)
{
    return profile == QLatin1String("power-saver");
}

void PortalDesktopMotion::readSetting(const QString& nameSpace, const QString& key)
{
    using namespace portal_desktop_motion;
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    call << nameSpace << key;
    // The watcher is this object's child and the connection's context is this object, so a reply
    // that comes after its destruction runs nothing. The namespace and key are captured as copies
    // because the reply carries only the value.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, nameSpace, key] {
        // Deferred, since this runs inside the watcher's own signal.
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // No portal, or a desktop without that setting: nothing to follow.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        apply(nameSpace, key, reply.arguments().constFirst());
    });
}

void PortalDesktopMotion::readPowerProfile()
{
    using namespace portal_desktop_motion;
    QDBusMessage call =
        QDBusMessage::createMethodCall(powerService, powerPath, propertiesInterface, QStringLiteral("Get"));
    call << powerInterface << activeProfile;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // An error reply, as when no such service runs, keeps the current flag.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        setPowerSaver(savesPower(unwrapped(reply.arguments().constFirst()).toString()));
    });
}

void PortalDesktopMotion::settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    apply(nameSpace, key, value.variant());
}

void PortalDesktopMotion::powerPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                                 const QStringList& invalidated)
{
    using namespace portal_desktop_motion;
    // One object's interfaces share this signal, so changes to the others are dropped here.
    if (interfaceName != powerInterface)
        return;
    // The signal carries the new value or only names the property as invalidated; in the second
    // case the value has to be fetched again.
    if (const auto it = changed.constFind(activeProfile); it != changed.cend())
        setPowerSaver(savesPower(unwrapped(*it).toString()));
    else if (invalidated.contains(activeProfile))
        readPowerProfile();
}

void PortalDesktopMotion::apply(const QString& nameSpace, const QString& key, const QVariant& value)
{
    using namespace portal_desktop_motion;
    const std::optional<bool> off = animationsOffBy(nameSpace, key, value);
    if (!off)
        return;
    // The last branch needs no test: animationsOffBy() gave an answer, so the namespace is one of
    // the three. With a flag for each source, a setting that allows animations cannot undo another
    // that forbids them.
    bool& slot = nameSpace == kdeGlobals ? kdeOff_ : nameSpace == appearance ? reducedOff_ : gnomeOff_;
    if (slot == *off)
        return;
    slot = *off;
    qCDebug(portal_desktop_motion::log) << "desktop animations" << (animationsOff() ? "off" : "on");
    // Emitted for each flag, not for the combined answer: with gnomeOff_ already true, reducedOff_
    // turning true emits although animationsOff() stays true.
    Q_EMIT changed();
}

void PortalDesktopMotion::setPowerSaver(bool on)
{
    if (on == powerSaver_)
        return;
    powerSaver_ = on;
    qCDebug(portal_desktop_motion::log) << "power saver" << on;
    Q_EMIT changed();
}

// The first call builds the object with its flags false and the real answers come later, so a
// caller that reads once without following changed() can miss them.
DesktopMotion& DesktopMotion::system()
{
    static PortalDesktopMotion motion;
    return motion;
}
