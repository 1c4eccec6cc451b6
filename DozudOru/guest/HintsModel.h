#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/HintsState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class QSettings;
class QWidget;

// The contextual hints of one window: which ones the user has seen and
// whether hints are off. An account's state is the service's; a guest's
// (the local owner) lives in the user defaults under "hints.<owner>.seen"
// and "hints.<owner>.disabled", and is carried into the account at the
// account's first load ("hints.lastGuest" names the guest to carry). No
// hint shows while no state is loaded. Actions change the state at once;
// what the service answers to them is not waited for and not reported.
class HintsModel : public QObject {
    Q_OBJECT
public:
    // Over the application's standard user defaults.
    explicit HintsModel(QObject* parent = nullptr);
    HintsModel(QSettings& defaults, QObject* parent = nullptr);

    const std::optional<HintsState>& state() const { return state_; }
    bool loaded() const { return state_.has_value(); }
    const std::optional<QString>& localOwner() const { return localOwner_; }
    // False while no state is loaded.
    bool shouldShow(const QString& hint) const { return state_ && state_->shouldShow(hint); }

    // Sets the model up for the guest `localOwner` (read from the user
    // defaults, the service is not asked) or, without one, for the account
    // that `client` speaks for (cleared while the service answers, left
    // empty when it fails). Never fails.
    QCoro::Task<> load(ZazorClient client, std::optional<QString> localOwner);
    // Adds the hint to the seen ones and keeps that. Nothing before a load.
    QCoro::Task<> markSeen(QString hint);
    // Turns every hint off and keeps that. Nothing before a load.
    QCoro::Task<> disableAll();

    // The model of the window that holds `widget`: the nearest ancestor that
    // offers one (provide()).
    static HintsModel* of(const QWidget* widget);
    // Offers this model to every widget inside `window`.
    void provide(QWidget* window);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<HintsState> adoptGuestHints(HintsState account, ZazorClient client, QPointer<HintsModel> self);
    void setState(const std::optional<HintsState>& state);
    QString key(const QString& owner, const char* part) const;

    QSettings* defaults_;
    std::optional<HintsState> state_;
    std::optional<QString> localOwner_;
    std::optional<ZazorClient> client_;
    // Raised by each load: an older load's answer is dropped.
    quint64 generation_ = 0;
};
