/*
 * Covers the user's feedback reports: creating, listing, reading, replying, and adding or fetching
 * files. Calls about one report share a path helper, and the ones that change a report return the
 * report as the service now holds it.
 */
#include "api/client/ZazorClient.h"

#include "api/schema/Schemas/CreateFeedbackBody.h"
#include "api/schema/Schemas/Feedback.h"
#include "api/schema/Schemas/FeedbackList.h"
#include "api/schema/Schemas/FeedbackReplyBody.h"

using Components::Schemas::Feedback;

namespace zazor_client_feedback {

// Builds the path of one report; callers append to it, giving "api/v1/me/feedback/{id}/replies"
// for a reply.
ZazorClient::Path report(const QString& id)
{
    return ZazorClient::Path("api/v1/me/feedback") / id;
}

}  // namespace zazor_client_feedback

QCoro::Task<Feedback> ZazorClient::createFeedback(Components::Schemas::FeedbackKind kind, QString text,
                                                  Components::Schemas::FeedbackContext context) const
{
    // Filled by position: kind, text, context.
    const Components::Schemas::CreateFeedbackBody body{kind, std::move(text), std::move(context)};
    return makeRequest<Feedback>("POST", "api/v1/me/feedback", body);
}

QCoro::Task<Components::Schemas::FeedbackList> ZazorClient::myFeedbackList() const
{
    return makeRequest<Components::Schemas::FeedbackList>("GET", "api/v1/me/feedback");
}

QCoro::Task<Feedback> ZazorClient::myFeedback(QString id) const
{
    return makeRequest<Feedback>("GET", zazor_client_feedback::report(id));
}

QCoro::Task<Feedback> ZazorClient::replyMyFeedback(QString id, QString text) const
{
    const Components::Schemas::FeedbackReplyBody body{std::move(text)};
    return makeRequest<Feedback>("POST", zazor_client_feedback::report(id) / "replies", body);
}

QCoro::Task<Feedback> ZazorClient::addFeedbackFile(QString id, QByteArray jpeg) const
{
    // The file name and type are fixed, so the bytes must already be a JPEG; nothing here converts
    // or checks them.
    return uploadForm<Feedback>("POST", zazor_client_feedback::report(id) / "files", QStringLiteral("file"),
                                QStringLiteral("screenshot.jpg"), QStringLiteral("image/jpeg"), std::move(jpeg));
}

QCoro::Task<QByteArray> ZazorClient::myFeedbackFile(QString id, QString fileId) const
{
    // Returns the raw bytes of the file, with no JSON decoding.
    return requestData("GET", zazor_client_feedback::report(id) / "files" / fileId);
}
