#pragma once

#include "api/records/AvatarTraits.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class Session;

// The state of the screen on which the user changes their own avatar: the
// working copy the editor edits, whether a save runs and whether the last
// one failed. Saving sends only the avatar as a profile update; on success
// the session's user takes it, the caller hears it and the screen is asked
// to close. A save outlives the screen: closing it meanwhile cancels
// nothing. A failure keeps the working copy and can be retried.
class AvatarSettingsModel : public QObject {
    Q_OBJECT
public:
    using OnSaved = std::function<void(const AvatarTraits&)>;

    AvatarSettingsModel(Session& session, std::optional<AvatarTraits> saved, OnSaved onSaved,
                        QObject* parent = nullptr);

    const AvatarTraits& traits() const { return traits_; }
    void setTraits(const AvatarTraits& traits);
    bool isBusy() const { return busy_; }
    bool failed() const { return failed_; }

    // The screen is shown: the working copy starts again from the saved
    // avatar, normalised, or the standard one; unsaved edits are dropped.
    void appear();
    // Does nothing while a save runs.
    void save();

Q_SIGNALS:
    void changed();
    void dismissRequested();

private:
    static QCoro::Task<> run(QPointer<AvatarSettingsModel> self, QPointer<Session> session, AvatarTraits avatar,
                             OnSaved onSaved);
    void setBusy(bool busy, bool failed);

    QPointer<Session> session_;
    std::optional<AvatarTraits> saved_;
    OnSaved onSaved_;
    AvatarTraits traits_;
    bool busy_ = false;
    bool failed_ = false;
};
