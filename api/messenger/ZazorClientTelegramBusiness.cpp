/*
 * Sends the account's Telegram business requests and hands back typed answers. Each method packs
 * its arguments into a JSON body or a query, picks one of three endpoints and passes them to
 * makeRequest, whose template argument names the record the answer is read into. No state is kept
 * between calls: the methods are const and return the request's task for the caller to await.
 */
#include "api/client/ZazorClient.h"

#include "api/records/TelegramBusinessBatchEntry.h"
#include "api/records/TelegramBusinessBatchResult.h"
#include "api/records/TelegramBusinessDraft.h"
#include "api/records/TelegramBusinessEntry.h"
#include "api/records/TelegramBusinessPage.h"
#include "api/records/TelegramBusinessState.h"

namespace zazor_client_telegram_business {

// The paths are spelled out in full although each extends the one before, so a change to the
// shared prefix must be made in all three.
const char* const settings = "api/v1/me/telegram/business";
const char* const inbox = "api/v1/me/telegram/business/inbox";
const char* const batch = "api/v1/me/telegram/business/inbox/batch";

}  // namespace zazor_client_telegram_business

QCoro::Task<TelegramBusinessState> ZazorClient::telegramBusiness() const
{
    return makeRequest<TelegramBusinessState>("GET", zazor_client_telegram_business::settings);
}

QCoro::Task<TelegramBusinessState> ZazorClient::setTelegramBusiness(QString mode, QString consentVersion,
                                                                    std::optional<bool> autoParse) const
{
    const QJsonObject body =
        JsonWriter().set("mode", mode).set("consentVersion", consentVersion).set("autoParse", autoParse).object();
    return makeRequest<TelegramBusinessState>("PATCH", zazor_client_telegram_business::settings, body);
}

QCoro::Task<TelegramBusinessPage> ZazorClient::telegramBusinessInbox(std::optional<QString> before) const
{
    // Without `before` the query stays empty; a present but empty string still adds the key.
    Query query;
    if (before)
        query.insert("before", *before);
    // The {} takes the body's place, so that the query lands in the argument after it.
    return makeRequest<TelegramBusinessPage>("GET", zazor_client_telegram_business::inbox, {}, query);
}

QCoro::Task<TelegramBusinessEntry> ZazorClient::telegramBusinessAction(
    QString id, qint64 version, QString action, std::optional<QList<TelegramBusinessDraft>> drafts,
    std::optional<QString> spaceId) const
{
    const QJsonObject body = JsonWriter()
                                 .set("version", version)
                                 .set("action", action)
                                 .set("drafts", drafts)
                                 .set("spaceId", spaceId)
                                 .object();
    // The entry's id becomes the last path segment: "42" is posted to
    // api/v1/me/telegram/business/inbox/42.
    return makeRequest<TelegramBusinessEntry>("POST", Path(zazor_client_telegram_business::inbox) / id, body);
}

QCoro::Task<TelegramBusinessBatchResult> ZazorClient::telegramBusinessBatchParse(
    QList<TelegramBusinessBatchEntry> entries) const
{
    const QJsonObject body = JsonWriter().set("action", QStringLiteral("parse")).set("entries", entries).object();
    // Clearing posts to this same endpoint and reads the same result; the action word alone tells
    // the service which is meant.
    return makeRequest<TelegramBusinessBatchResult>("POST", zazor_client_telegram_business::batch, body);
}

QCoro::Task<TelegramBusinessBatchResult> ZazorClient::telegramBusinessClear(QDateTime before) const
{
    // This `before` is a date and needs encodeDate, unlike the inbox's `before`, which is text
    // passed on as given.
    const QJsonObject body =
        JsonWriter().set("action", QStringLiteral("clear")).set("before", encodeDate(before)).object();
    return makeRequest<TelegramBusinessBatchResult>("POST", zazor_client_telegram_business::batch, body);
}
