/*
 * Sets up the data that the goal tests share and builds the JSON and islands they vary. The
 * helpers return text in a fixed spelling, which tests extend or alter by replacing parts of it.
 * GoalsTest scripts the goals and circles answers and stores three islands; its list fields are
 * read at the moment of a request, so a test changes them between loads and the next load sees the
 * change. After that, bodies() and path() tell what was sent and where the app went.
 */
#pragma once

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "store/LocalStore.h"

#include <QtCore/QUrlQuery>

namespace goals_fixture {

using namespace app_data_fixture;

// A goal as the service sends it; `extra` is spliced in as further members.
inline QByteArray goalJson(const QString& id, const QByteArray& extra = {}, const char* viewer = "owner",
                           const char* status = "open")
{
    // The spelling matters: some tests replace "spaceId":"s1", "steps":[] or the title in this
    // text, and a changed space or order would make their replacements match nothing. The title
    // follows the id, so g1 is "Goal g1".
    QByteArray json = "{\"id\":\"" + id.toUtf8() + R"(","spaceId":"s1","ownerId":"acc1","title":"Goal )" + id.toUtf8() +
                      R"(","hideTitle":false,"status":")" + status + R"(","createdAt":"2026-01-01T00:00:00.000Z",)" +
                      R"("viewer":")" + viewer + R"(","steps":[])";
    // The extra members come without a leading comma or outer braces, as in "circleId":"c1".
    if (!extra.isEmpty())
        json += "," + extra;
    return json + "}";
}

// The assignees are passed as the text of a JSON array and spliced in as they are.
inline QByteArray stepJson(const QString& itemId, const QString& spaceId, bool done = false, const QByteArray& assignees = "[]")
{
    return "{\"itemId\":\"" + itemId.toUtf8() + "\",\"title\":\"Step " + itemId.toUtf8() + "\",\"spaceId\":\"" +
           spaceId.toUtf8() + "\",\"assignees\":" + assignees + ",\"done\":" + (done ? "true" : "false") +
           R"(,"createdBy":"acc1"})";
}

// The defaults give an island of the test account itself. For a shared one the owner kind is
// "circle" and the owner id is that of the circle.
inline Space island(const QString& id, const QString& name, const QString& ownerKind = QStringLiteral("user"),
                    const QString& ownerId = QStringLiteral("acc1"), const QString& encMode = QStringLiteral("standard"))
{
    Space space;
    space.id = id;
    space.name = name;
    space.kind = QStringLiteral("home");
    space.owner = {ownerKind, ownerId};
    space.encMode = encMode;
    return space;
}

// The service of the goal screens: open and archived goals answered apart.
class GoalsTest : public AppDataAccountTest {
protected:
    // Both lists hold the text of a JSON array. Their status fields let either of the two loads
    // fail without the other.
    QByteArray open = "[]";
    int openStatus = 200;
    QByteArray archived = "[]";
    int archivedStatus = 200;

    void SetUp() override
    {
        // Comes first, because the lines below use the service and the data that the base class
        // provides.
        AppDataAccountTest::SetUp();
        service.routes.insert("GET /api/v1/goals", [this](const ZazorClient::Request& request) {
            // Open and archived goals share one path and differ only in the query, so the handler
            // has to look at the URL.
            const bool archive = QUrlQuery(request.url).queryItemValue(QStringLiteral("archived")) == u"true";
            // The list comes as the page's items.
            return archive ? ZazorClient::Response{archivedStatus, "{\"items\":" + archived + "}"}
                           : ZazorClient::Response{openStatus, "{\"items\":" + open + "}"};
        });
        service.answer("GET /api/v1/circles", 200,
                       R"({"items":[{"id":"c1","kind":"family","name":"Family","ownerId":"acc1","fundBalance":0,"seatsLimit":6,"members":[)"
                       R"({"userId":"acc1","role":"owner","alias":"Ann","status":"active"},)"
                       R"({"userId":"u2","role":"member","name":"Bob","status":"active"}]}]})");
        // s1 is the account's own island, s2 belongs to the circle c1 scripted above, and sp is
        // private.
        data->store().saveSpaces({island("s1", "Home"), island("s2", "Dacha", "circle", "c1"),
                                  island("sp", "Secret", "user", "acc1", "private")});
    }
    void offline(const QString& methodAndPath)
    {
        service.routes.insert(methodAndPath, [](const ZazorClient::Request&) -> ZazorClient::Response {
            // Throwing in place of answering makes it a failure of the network and not a refusal
            // with a status.
            throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("offline"));
        });
    }
    QList<QJsonObject> bodies(const QString& methodAndPath) const
    {
        QList<QJsonObject> found;
        // Requests without a body are skipped, so the index in the result counts the bodies and
        // not all the requests.
        for (const ZazorClient::Request& request : service.requests)
            if (ScriptedService::key(request) == methodAndPath && request.body)
                found.append(QJsonDocument::fromJson(*request.body).object());
        return found;
    }
    // The path of the tab that is open now, where last() is the screen shown on top.
    QList<Route> path() const { return data->router().path(data->router().tab()); }
};

}  // namespace goals_fixture
