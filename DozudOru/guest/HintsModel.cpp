#include "DozudOru/guest/HintsModel.h"

#include "DozudOru/app/UserDefaults.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>

QCoro::Task<> HintsModel::load(ZazorClient client, std::optional<QString> localOwner)
{
    QPointer<HintsModel> self(this);
    client_ = client;
    localOwner_ = localOwner;
    try {
        const HintsState state = co_await client.hints();
        if (!self)
            co_return;
        state_ = state;
        loaded_ = true;
        Q_EMIT changed();
    } catch (const std::exception&) {
    }
}

QCoro::Task<> HintsModel::markSeen(QString hint)
{
    if (!loaded_)
        co_return;
    state_.seen.append(hint);
    Q_EMIT changed();
    if (localOwner_) {
        UserDefaults::standard().setValue(QStringLiteral("hints.") + *localOwner_ + QStringLiteral(".seen"),
                                          QStringList(state_.seen));
        co_return;
    }
    if (!client_)
        co_return;
    try {
        (void)co_await client_->seeHint(hint);
    } catch (const std::exception&) {
        // The hint stays seen on this screen.
    }
}
