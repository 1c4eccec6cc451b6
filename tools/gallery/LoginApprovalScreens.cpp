/*
 * Shows the list of sign-ins waiting for approval, driven by one canned reply. The reply is
 * registered first, then a session is started on the workspace's client and clock, and the view is
 * built on that session.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/mainwindow/LoginApprovalView.h"
#include "ZazorKit/session/KeychainStore.h"
#include "ZazorKit/session/Session.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GallerySecrets.h"
#include "tools/gallery/GalleryWorkspace.h"

namespace login_approval_screens {

// The page of sign-ins waiting for this account, as its first poll leaves it.
QWidget* page(GalleryWorkspace& workspace, const QString& state)
{
    // The second request has no network address, so the row is also seen without one. A state
    // other than "requests" and "none" gets the 500 reply.
    if (state == QStringLiteral("requests"))
        workspace.service().answer(
            QStringLiteral("GET /api/v1/me/login-approvals"), 200,
            R"({"requests":[{"id":"r1","deviceLabel":"Laptop · Firefox on Linux","ip":"92.46.10.7","createdAt":"2026-03-14T11:58:00Z"},)"
            R"({"id":"r2","deviceLabel":"Phone","createdAt":"2026-03-14T11:59:00Z"}]})");
    else if (state == QStringLiteral("none"))
        workspace.service().answer(QStringLiteral("GET /api/v1/me/login-approvals"), 200, R"({"requests":[]})");
    else
        workspace.service().answer(QStringLiteral("GET /api/v1/me/login-approvals"), 500, R"({"error":"internal"})");
    // The client is copied into the session's factory, so the lambda stays valid after this
    // function returns.
    const ZazorClient client = workspace.data().client();
    auto* session = new Session(KeychainStore(QStringLiteral("app.zazor.gallery"), false, std::make_shared<GallerySecrets>()),
                                &UserDefaults::standard(), [client](ZazorClient::Auth) { return client; },
                                workspace.data().clock());
    // The session is started and given the client before the view exists, because the view may
    // poll through it at once.
    session->startLocal();
    session->useLocalClient(client);
    auto* view = new LoginApprovalView(*session, workspace.data().clock());
    // Ties the session's lifetime to the view, which uses it by reference.
    session->setParent(view);
    return view;
}

const bool registered = [] {
    Gallery::add({QStringLiteral("login-approvals"),
                  {QStringLiteral("requests"), QStringLiteral("none"), QStringLiteral("failed")}, QSize(520, 560),
                  [](GalleryWorkspace& workspace, const QString& state) { return page(workspace, state); }});
    return true;
}();

}  // namespace login_approval_screens
