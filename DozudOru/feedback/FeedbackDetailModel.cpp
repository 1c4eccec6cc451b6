/*
 * Loads one report, fetches its screenshots and sends the user's reply, holding the results for a
 * view to read after changed(). The three coroutines share one pattern: check that the work can
 * start, keep a QPointer to the model across the wait, and stop if the model has gone by then.
 * load() and sendReply() both replace the whole report with the service's answer.
 */
#include "DozudOru/feedback/FeedbackDetailModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/feedback/FeedbackRules.h"
#include "DozudOru/feedback/FeedbackText.h"

FeedbackDetailModel::FeedbackDetailModel(AppData& data, QString id, std::optional<Feedback> first, QObject* parent)
    : QObject(parent), data_(&data), id_(std::move(id)), feedback_(std::move(first))
{
}

void FeedbackDetailModel::setReply(const QString& reply)
{
    // Ends the round trip with the view, which clears its field after a send and reports that edit
    // back here.
    if (reply_ == reply)
        return;
    reply_ = reply;
    Q_EMIT changed();
}

bool FeedbackDetailModel::canReply() const
{
    return !isSending_ && !reply_.trimmed().isEmpty();
}

QCoro::Task<> FeedbackDetailModel::load()
{
    if (!data_)
        co_return;
    const QPointer<FeedbackDetailModel> self(this);
    try {
        Feedback loaded = co_await data_->client().myFeedback(id_);
        if (!self)
            co_return;
        feedback_ = std::move(loaded);
        failure_.reset();
    } catch (const std::exception& failure) {
        // With a report on screen a failed refresh stays silent.
        if (!self || feedback_)
            co_return;
        failure_ = FeedbackText::message(failure);
    }
    Q_EMIT changed();
}

QCoro::Task<> FeedbackDetailModel::loadImage(QString fileId)
{
    if (!data_ || images_.contains(fileId) || fetching_.contains(fileId))
        co_return;
    fetching_.insert(fileId);
    const QPointer<FeedbackDetailModel> self(this);
    std::optional<QImage> image;
    try {
        image = FeedbackRules::decode(co_await data_->client().myFeedbackFile(id_, fileId));
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    fetching_.remove(fileId);
    // Silent on failure: the detail view asks for missing images at each rebuild, so changed()
    // here would fetch and rebuild without end.
    if (!image)
        co_return;
    images_.insert(fileId, *image);
    Q_EMIT changed();
}

QCoro::Task<> FeedbackDetailModel::sendReply()
{
    if (!canReply() || !data_)
        co_return;
    // Set before the wait, so canReply() refuses a second click while the first is out.
    isSending_ = true;
    Q_EMIT changed();
    const QPointer<FeedbackDetailModel> self(this);
    try {
        Feedback answer = co_await data_->client().replyMyFeedback(id_, reply_.trimmed());
        if (!self)
            co_return;
        feedback_ = std::move(answer);
        reply_.clear();
        failure_.reset();
    } catch (const std::exception& failure) {
        if (!self)
            co_return;
        failure_ = FeedbackText::message(failure);
    }
    isSending_ = false;
    Q_EMIT changed();
}
