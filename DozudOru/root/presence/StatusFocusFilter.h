#pragma once

#include "DozudOru/root/presence/PresenceModeEntity.h"

#include <QCoro/QCoroTask>

#include <memory>

class QSettings;
class Session;

// The status focus filter: whenever it runs, it signs in on its own from the
// keychain and sets the chosen presence mode on the service, keeping the
// current mood and spaces. It never shows anything and never fails; the
// command line that runs it says what came of it.
//
// The desktop has no focus modes, so the filter is driven by a setting:
// "focusFilter.mode" holds the chosen mode (the filter's default, work, when
// it is absent), and the program's "focus" command runs it.
class StatusFocusFilter {
public:
    static inline const QString title = QStringLiteral("Статус в Номеке");
    static inline const QString modeTitle = QStringLiteral("Статус");
    static inline const QString settingKey = QStringLiteral("focusFilter.mode");

    PresenceModeEntity mode{QStringLiteral("work")};

    // The filter with the mode chosen in the settings.
    static StatusFocusFilter fromSettings(const QSettings& settings);
    // What the filter shows: the chosen mode's title.
    QString displayTitle() const { return PresenceModeEntity::title(mode.id); }

    // What came of a run.
    enum class Outcome { set, signedOut, notSet };

    // Runs with a session of its own, made and restored as the application
    // makes its own.
    QCoro::Task<Outcome> perform() const;
    // Runs with the given fresh session (restored here).
    QCoro::Task<Outcome> perform(Session& session) const;

    // A session the way the application makes one: its tokens keychain, the
    // standard settings and the application's client configuration.
    static std::unique_ptr<Session> makeSession();
};
