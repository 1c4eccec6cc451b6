#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class AppPreferences;
class DesktopMotion;

// Whether views calm their motion: while the desktop's animations are off
// or it saves power, while the behaviour switch "lessMotion" is on, or
// while the application is not active. The pixel world, the avatars, the
// island thumbnails, the house interiors and the calendar ask the one root
// of the program. The map, the island room and the mascot follow the
// desktop's reduce-motion setting alone (Motion::reduceMotion).
class CalmMotionRoot : public QObject {
    Q_OBJECT
public:
    CalmMotionRoot(AppPreferences& preferences, DesktopMotion& desktop, QObject* parent = nullptr);
    ~CalmMotionRoot() override;

    // The program's root, the first one made while it lives; none outside
    // the program (tests, the gallery), where motion is never calmed here.
    static CalmMotionRoot* current();
    // The program's preferences, which views follow until they are given
    // their own; none without a root.
    static AppPreferences* programPreferences();
    // Whether a view with these preferences stands still: animations off
    // for the whole interface, else the root's answer, else (no root) the
    // view's own "lessMotion" switch.
    static bool calmFor(const AppPreferences* preferences);
    // Calls `changed` while `context` lives whenever the root's answer
    // turns; nothing without a root.
    static void follow(QObject* context, std::function<void()> changed);

    bool calm() const { return calm_; }

Q_SIGNALS:
    void calmChanged(bool calm);

private:
    void refresh();

    AppPreferences& preferences_;
    DesktopMotion& desktop_;
    bool calm_ = false;
};
