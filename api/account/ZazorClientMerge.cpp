/*
 * Drives an account merge through one endpoint, where the first member of the body names the
 * action. The usual path is a grant, a preview made with a code, then a confirmation built from
 * that preview; a merge can afterwards be looked up, run on or cancelled by id. The import of a
 * local snapshot is separate and has its own path.
 */
#include "api/client/ZazorClient.h"

#include "api/account/AccountMergeGrant.h"
#include "api/account/AccountMergePreview.h"
#include "api/account/AccountMergeProgress.h"
#include "api/account/MergeBody.h"
#include "api/client/AnswerMember.h"

namespace zazor_client_merge {

// Every step of a merge goes to the one endpoint with its body.
template <class T> QCoro::Task<T> step(const ZazorClient& client, MergeBody body)
{
    return client.makeRequest<T>("POST", "api/v1/account/merge", body.toJson());
}

}  // namespace zazor_client_merge

QCoro::Task<AccountMergeGrant> ZazorClient::accountMergeGrant() const
{
    // The braces fill action, id, code and proof in that order; unused ones stay empty.
    return zazor_client_merge::step<AccountMergeGrant>(*this, {QStringLiteral("grant"), {}, {}, {}});
}

QCoro::Task<AccountMergePreview> ZazorClient::previewAccountMerge(QString code) const
{
    return zazor_client_merge::step<AccountMergePreview>(*this, {QStringLiteral("preview"), {}, code, {}});
}

QCoro::Task<AccountMergeProgress> ZazorClient::confirmAccountMerge(AccountMergePreview preview) const
{
    // Both id and proof are taken from the preview, so previewAccountMerge has to come first.
    return zazor_client_merge::step<AccountMergeProgress>(*this,
                                                          {QStringLiteral("confirm"), preview.id, {}, preview.proof});
}

QCoro::Task<std::optional<AccountMergeProgress>> ZazorClient::currentAccountMerge() const
{
    // The optional result allows for there being no current merge.
    return zazor_client_merge::step<std::optional<AccountMergeProgress>>(*this,
                                                                         {QStringLiteral("current"), {}, {}, {}});
}

QCoro::Task<AccountMergeProgress> ZazorClient::resumeAccountMerge(QString id) const
{
    // The action word on the wire is "run", not "resume".
    return zazor_client_merge::step<AccountMergeProgress>(*this, {QStringLiteral("run"), id, {}, {}});
}

QCoro::Task<> ZazorClient::cancelAccountMerge(QString id) const
{
    // Built before the co_await: g++ 12 destroys a braced temporary there twice.
    const MergeBody body{QStringLiteral("cancel"), id, {}, {}};
    // The answer's "ok" is read and then ignored: a false is no failure.
    co_await zazor_client_merge::step<AnswerMember<"ok", bool>>(*this, body);
}

QCoro::Task<QString> ZazorClient::importLocalSnapshot(QByteArray snapshot) const
{
    // The snapshot goes out as the body just as given; the id in the answer is the result.
    const auto answer =
        co_await makeRequest<AnswerMember<"id", QString>>("POST", "api/v1/me/local-import", std::move(snapshot));
    co_return answer.value;
}
