/*
 * Implements the client's calls for the account's AI configuration, preferences, consent, usage
 * and limits. Each method builds a path, awaits one request and returns the decoded answer;
 * failures reach the caller through the awaited task.
 */
#include "api/client/ZazorClient.h"

#include "api/records/AiConfig.h"
#include "api/records/AiPrefs.h"
#include "api/records/AiUsage.h"

namespace zazor_client_ai_account {

// Granting and revoking share this address and differ only in the HTTP method, POST or DELETE.
ZazorClient::Path consent(const QString& provider)
{
    return ZazorClient::Path("api/v1/me/ai/consent") / provider;
}

}  // namespace zazor_client_ai_account

QCoro::Task<AiConfig> ZazorClient::aiConfig() const
{
    co_return co_await makeRequest<AiConfig>("GET", Path("api/v1/ai/config"));
}

QCoro::Task<AiPrefs> ZazorClient::aiPrefs() const
{
    co_return co_await makeRequest<AiPrefs>("GET", Path("api/v1/me/ai/prefs"));
}

QCoro::Task<AiPrefs> ZazorClient::aiConsent(QString provider) const
{
    co_return co_await makeRequest<AiPrefs>("POST", zazor_client_ai_account::consent(provider));
}

QCoro::Task<AiPrefs> ZazorClient::revokeAiConsent(QString provider) const
{
    co_return co_await makeRequest<AiPrefs>("DELETE", zazor_client_ai_account::consent(provider));
}

QCoro::Task<AiUsage> ZazorClient::aiUsage(qint64 offsetMinutes) const
{
    // Sent in the query, not the body: an offset of 180 goes out as offsetMinutes=180.
    const Query query{{QStringLiteral("offsetMinutes"), QString::number(offsetMinutes)}};
    co_return co_await makeRequest<AiUsage>("GET", Path("api/v1/me/ai/usage"), {}, query);
}

QCoro::Task<AiUsage::Limits> ZazorClient::putAiLimits(qint64 perDay, qint64 perMonth) const
{
    // Filled by position from two integers of the same type, so the daily limit must stay first.
    const AiUsage::Limits limits{perDay, perMonth};
    co_return co_await makeRequest<AiUsage::Limits>("PUT", Path("api/v1/me/ai/limits"), limits);
}
