/*
 * Runs the refresh of the world switches against a scripted service and compares what ends up in
 * the settings. Each pass builds a fresh SessionWorld, queues an answer, starts a refresh and
 * reads both keys back as one "seasons|aging" string. Plain answers check what is stored and which
 * path is asked for. Held answers let the account or the screen change between request and reply,
 * so they must be queued before the refresh starts and released after the change.
 */
#include "DozudOru/world/WorldRollout.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/tests/SessionTestSupport.h"

#include <gtest/gtest.h>

namespace world_rollout_test {

using session_test::SessionWorld;
using zazor_client_test::run;

QByteArray configWith(const QString& extra)
{
    // The extra text lands right after the last array, so it must be empty or begin with a comma
    // to keep the JSON valid.
    return QStringLiteral(R"({"pixel":true,"catalog":[],"disabled":[]%1})").arg(extra).toUtf8();
}

// The two switches as stored, absent ones as "-".
QString stored(const QSettings& defaults)
{
    const auto read = [&defaults](const char* key) {
        const QVariant value = defaults.value(QLatin1String(key));
        // An invalid QVariant means the key is missing, so a key stored as an empty string still
        // reads differently from "-".
        return value.isValid() ? value.toString() : QStringLiteral("-");
    };
    return read("world.seasons") + QLatin1Char('|') + read("world.aging");
}

TEST(WorldRollout, StoresTheSwitchesTheServiceGives)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        const char* expected;
    };
    // Without "seasons" the switch is stored as true, while a missing "aging" leaves the earlier
    // value alone. Given aging is joined as wilt, dust, weeds, webs, hence "3,8,15,31". A failed
    // or undecodable answer changes neither key.
    const Case cases[] = {
        {"no switches", 200, configWith({}), "true|9,9,9,9"},
        {"seasons off", 200, configWith(R"(,"seasons":false)"), "false|9,9,9,9"},
        {"seasons on with aging", 200, configWith(R"(,"seasons":true,"aging":{"wilt":3,"dust":8,"weeds":15,"webs":31})"),
         "true|3,8,15,31"},
        {"service failure", 500, R"({"message":"down"})", "-|9,9,9,9"},
        {"undecodable answer", 200, R"({"pixel":"yes"})", "-|9,9,9,9"},
    };
    for (const Case& c : cases) {
        SessionWorld world;
        world.signIn(QStringLiteral("u1"), QStringLiteral("a1"), QStringLiteral("r1"));
        QSettings& defaults = world.defaults;
        defaults.remove(QStringLiteral("world.seasons"));
        // Seeding aging with a value no answer contains tells an untouched key from one
        // overwritten or removed.
        defaults.setValue(QStringLiteral("world.aging"), QStringLiteral("9,9,9,9"));
        world.service.answer(c.status, c.body);
        run(WorldRollout::refresh(*world.session, defaults));
        EXPECT_EQ(stored(defaults), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(world.service.paths().last(), QStringLiteral("/api/v1/world")) << c.name;
    }
}

TEST(WorldRollout, AGuestWorkspaceAsksForThePublicConfiguration)
{
    SessionWorld world;
    world.session->startLocal();
    world.service.answer(200, configWith(R"(,"seasons":false)"));
    run(WorldRollout::refresh(*world.session, world.defaults));
    // Comparing the whole list also proves that the guest's refresh makes no second request.
    EXPECT_EQ(world.service.paths(), QStringList{QStringLiteral("/api/v1/public/world")});
    EXPECT_EQ(stored(world.defaults), QStringLiteral("false|-"));
}

// The answer arrives after the account changed: it belongs to nobody now.
TEST(WorldRollout, AnAnswerForAnotherOwnerIsDropped)
{
    struct Case {
        const char* name;
        std::function<void(SessionWorld&)> change;
    };
    const Case cases[] = {
        {"signed out", [](SessionWorld& w) {
             w.service.answer(204, {});
             run(w.session->signOut());
         }},
        {"another account", [](SessionWorld& w) { w.signIn(QStringLiteral("u2"), QStringLiteral("a2"), QStringLiteral("r2")); }},
        {"into the guest workspace", [](SessionWorld& w) {
             w.service.answer(204, {});
             run(w.session->signOut());
             w.session->startLocal();
         }},
    };
    for (const Case& c : cases) {
        SessionWorld world;
        world.signIn(QStringLiteral("u1"), QStringLiteral("a1"), QStringLiteral("r1"));
        world.service.answerHeld(200, configWith(R"(,"seasons":false,"aging":{"wilt":1,"dust":2,"weeds":3,"webs":4})"));
        // A QCoro task runs at once up to its first suspension, so the request goes out for u1
        // before the account changes.
        QCoro::Task<> refresh = WorldRollout::refresh(*world.session, world.defaults);
        c.change(world);
        world.service.release();
        run(std::move(refresh));
        // The held body carries both switches, so a leak of either would show, in full as
        // "false|1,2,3,4".
        EXPECT_EQ(stored(world.defaults), QStringLiteral("-|-")) << c.name;
    }
}

using WorldRolloutFollow = app_data_fixture::AppDataAccountTest;

// The screen that follows the switches closes while a refresh waits for its
// answer: the late answer touches nothing of it and stores nothing; a screen
// still open does store it.
TEST_F(WorldRolloutFollow, ARefreshOutlivingItsScreenStoresNothing)
{
    // The open screen is the control: it shows that the same answer is stored when nothing closes.
    for (const bool closed : {true, false}) {
        SessionWorld world;
        world.signIn(QStringLiteral("u1"), QStringLiteral("a1"), QStringLiteral("r1"));
        // These settings come from the fixture and outlast a pass, so the key is cleared each
        // time.
        defaults->remove(QStringLiteral("world.seasons"));
        world.service.answerHeld(200, configWith(R"(,"seasons":false)"));
        auto screen = std::make_unique<QObject>();
        WorldRollout::follow(*screen, *world.session, *data);
        EXPECT_EQ(world.service.paths().last(), QStringLiteral("/api/v1/world"));
        if (closed)
            screen.reset();
        world.service.release();
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions pending, so they are delivered explicitly
        // before the settings are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(stored(*defaults), QString::fromLatin1(closed ? "-|-" : "false|-")) << closed;
    }
}

}  // namespace world_rollout_test
