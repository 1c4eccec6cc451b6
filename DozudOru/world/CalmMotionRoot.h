#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AppPreferences;

// Whether views calm their motion: while the behaviour switch "lessMotion"
// is on, or while the application is not active.
class CalmMotionRoot : public QObject {
    Q_OBJECT
public:
    explicit CalmMotionRoot(AppPreferences& preferences, QObject* parent = nullptr);
    ~CalmMotionRoot() override;

    // The program's root, the first one made while it lives; none outside
    // the program (tests, the gallery), where motion is never calmed here.
    static CalmMotionRoot* current();

    bool calm() const { return calm_; }

Q_SIGNALS:
    void calmChanged(bool calm);

private:
    void refresh();

    AppPreferences& preferences_;
    bool calm_ = false;
};
