/*
 * Lets a signed-in user list and decide pending logins, and creates a handoff for continuing
 * elsewhere. The ids needed for a decision come from the listed requests.
 */
#include "api/client/ZazorClient.h"

#include "api/account/LoginApprovalRequest.h"
#include "api/client/AnswerMember.h"
#include "api/client/Json.h"
#include "api/records/AuthHandoff.h"

namespace zazor_client_login_approvals {

// Unwraps the "requests" list of the answer; a missing list is an error, while an empty one means
// nothing is listed.
struct Requests {
    QList<LoginApprovalRequest> requests;
    static Requests fromJson(const QJsonValue& value)
    {
        return {JsonReader(value, QStringLiteral("LoginApprovals")).list<LoginApprovalRequest>("requests")};
    }
};

}  // namespace zazor_client_login_approvals

QCoro::Task<QList<LoginApprovalRequest>> ZazorClient::loginApprovals() const
{
    const auto answer = co_await makeRequest<zazor_client_login_approvals::Requests>(
        "GET", Path("api/v1/me/login-approvals"));
    co_return answer.requests;
}

QCoro::Task<> ZazorClient::decideLoginApproval(QString id, std::optional<QString> number, bool approve) const
{
    // An unset number leaves its key out of the body. The Boolean becomes a word on the wire: true
    // sends "approve", false sends "deny".
    const QJsonObject body = JsonWriter()
                                 .set("id", id)
                                 .set("number", number)
                                 .set("decision", approve ? QStringLiteral("approve") : QStringLiteral("deny"))
                                 .object();
    // A refusal comes as an error status; the answer confirms the decision.
    // A false answer is the work done all the same: nothing was left to do.
    co_await makeRequest<AnswerMember<"ok", bool>>("POST", Path("api/v1/me/login-approvals"), body);
}

QCoro::Task<AuthHandoff> ZazorClient::createAuthHandoff(QString next) const
{
    // `next` is passed on as given, without being checked or resolved here.
    co_return co_await makeRequest<AuthHandoff>("POST", Path("api/v1/auth/native/handoff"),
                                                JsonWriter().set("next", next).object());
}
