/*
 * Groups the energy history, product media and speech calls. They build their query or body up
 * front and return the request's task directly, without awaiting it here.
 */
#include "api/client/ZazorClient.h"

#include "api/items/AiSpeechStatus.h"
#include "api/items/AiTranscript.h"
#include "api/items/TranscriptionBody.h"
#include "api/schema/Schemas/MyEnergyEntryPage.h"
#include "api/schema/Schemas/ProductMediaResponse.h"

#include <QtCore/QTimeZone>

QCoro::Task<Components::Schemas::MyEnergyEntryPage> ZazorClient::myEnergyHistory(std::optional<QString> cursor,
                                                                                  qint64 limit) const
{
    // The limit is sent as decimal text, unchecked. The first page is asked for without a cursor;
    // later ones pass the cursor of the page before.
    Query query{{QStringLiteral("limit"), QString::number(limit)}};
    if (cursor)
        query.insert(QStringLiteral("cursor"), *cursor);
    return makeRequest<Components::Schemas::MyEnergyEntryPage>("GET", "api/v1/me/energy/history", {}, query);
}

QCoro::Task<Components::Schemas::ProductMediaResponse> ZazorClient::productMedia(
    QString locale, std::optional<QString> platform) const
{
    // An explicit platform wins over the configured one, so media of another platform can be asked
    // for.
    const Query query{{QStringLiteral("platform"), platform.value_or(config_.platform)},
                      {QStringLiteral("locale"), locale}};
    return makeRequest<Components::Schemas::ProductMediaResponse>("GET", "api/v1/product/media", {}, query, false);
}

QCoro::Task<AiSpeechStatus> ZazorClient::speechStatus() const
{
    return makeRequest<AiSpeechStatus>("GET", "api/v1/me/ai/speech");
}

QCoro::Task<AiTranscript> ZazorClient::transcribe(QByteArray wav, QString locale) const
{
    // Time zone and clock are read at the time of the call, so the body describes the device's
    // local time then.
    const auto body = TranscriptionBody::make(wav, locale, QTimeZone::systemTimeZone(), QDateTime::currentDateTime());
    return makeRequest<AiTranscript>("POST", "api/v1/ai/transcribe", body);
}
