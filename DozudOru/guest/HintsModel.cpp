#include "DozudOru/guest/HintsModel.h"

#include <QtCore/QPointer>

QCoro::Task<> HintsModel::load(ZazorClient client, std::optional<QString>)
{
    QPointer<HintsModel> self(this);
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
