/*
 * Checks how a sign-in flow ends: start opens a page and waits, and an accepted offer, a cancel, a
 * newer start or a failed opening ends the wait. The session has one waiting flow at a time, and
 * offer tells whether it took the URL. Results are checked right after each call with no event
 * loop between, so the flow has to resume inside that call.
 */
#include "platform/urls/WebAuthenticationSession.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace web_authentication_session_test {

struct RecordingOpener : UrlOpener {
    bool opens = true;
    QList<QUrl> opened;
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return opens;
    }
};

// A flow that ended without a callback.
const std::optional<std::optional<QUrl>> endedWithNone{std::in_place};

// Keeps what a started flow ends with.
struct Flow {
    // Empty while the flow runs, holding an empty optional once it ended without a callback, and
    // holding a URL once it got one. It must stay declared before task: the coroutine starts while
    // task is initialised and may store its result there, as the refused flow does.
    std::optional<std::optional<QUrl>> result;
    QCoro::Task<> task;
    Flow(WebAuthenticationSession& session, const QString& start)
        : task(wait(this, session.start(QUrl(start), "zazor")))
    {
    }
    static QCoro::Task<> wait(Flow* self, QCoro::Task<std::optional<QUrl>> flow) { self->result = co_await std::move(flow); }
};

TEST(WebAuthenticationSession, TakesOneCallbackOfItsSchemeWhileWaiting)
{
    RecordingOpener opener;
    WebAuthenticationSession session(opener);
    EXPECT_FALSE(session.offer(QUrl("zazor://oauth?code=early")));

    Flow flow(session, "https://svc.test/api/v1/auth/oauth/google/start");
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl("https://svc.test/api/v1/auth/oauth/google/start")});
    // The scheme alone is not enough: this address is refused and the flow waits on.
    EXPECT_FALSE(session.offer(QUrl("zazor://invite/abcd")));
    EXPECT_FALSE(session.offer(QUrl("other://oauth?code=x")));
    // The start sent no state: a callback that carries one answers another start.
    EXPECT_FALSE(session.offer(QUrl("zazor://oauth?code=forged&state=s2")));
    EXPECT_FALSE(session.offer(QUrl("zazor://oauth?code=forged&state=")));
    EXPECT_FALSE(flow.result);

    EXPECT_TRUE(session.offer(QUrl("zazor://oauth?code=abc")));
    EXPECT_EQ(flow.result, std::optional<std::optional<QUrl>>(QUrl("zazor://oauth?code=abc")));
    EXPECT_FALSE(session.offer(QUrl("zazor://oauth?code=again")));
}

TEST(WebAuthenticationSession, EndsWithNoneWhenCancelledReplacedOrNotOpened)
{
    RecordingOpener opener;
    WebAuthenticationSession session(opener);
    Flow cancelled(session, "https://svc.test/a");
    session.cancel();
    EXPECT_EQ(cancelled.result, endedWithNone);

    Flow replaced(session, "https://svc.test/b");
    Flow current(session, "https://svc.test/c");
    EXPECT_EQ(replaced.result, endedWithNone);
    // A callback that reports an error is still a callback: the flow ends with its URL.
    EXPECT_TRUE(session.offer(QUrl("zazor://oauth?error=oauth_unknown")));
    EXPECT_TRUE(current.result && *current.result);

    opener.opens = false;
    Flow refused(session, "https://svc.test/d");
    EXPECT_EQ(refused.result, endedWithNone);
    EXPECT_FALSE(session.isWaiting());
}

}  // namespace web_authentication_session_test
