/*
 * Loads the user's reports and emits changed() when a load starts, when it ends and when a report
 * is put on top.
 */
#include "DozudOru/feedback/FeedbackListModel.h"

#include "DozudOru/app/AppData.h"
#include "api/schema/Schemas/FeedbackList.h"

FeedbackListModel::FeedbackListModel(AppData& data, QObject* parent) : QObject(parent), data_(&data)
{
}

QCoro::Task<> FeedbackListModel::load()
{
    if (!data_)
        co_return;
    isLoading_ = true;
    failed_ = false;
    Q_EMIT changed();
    const QPointer<FeedbackListModel> self(this);
    // The optional tells a failure from an empty answer: an empty list replaces items_, a failure
    // leaves them.
    std::optional<QList<Feedback>> loaded;
    try {
        loaded = (co_await data_->client().myFeedbackList()).items;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (loaded)
        items_ = *loaded;
    else
        failed_ = true;
    isLoading_ = false;
    Q_EMIT changed();
}

void FeedbackListModel::prepend(const Feedback& report)
{
    items_.prepend(report);
    Q_EMIT changed();
}
