/*
 * Checks the presence modes offered for a status filter, the texts shown for them, and what the
 * filter sends when it runs. The first tests call the query and text helpers directly. The
 * fixture's tests script the service's answers, run the filter through a real session, then
 * compare the PUT body and the outcome. Answers and stored tokens have to be in place before the
 * run, because the session and its client are built inside it.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/root/presence/PresenceModeQuery.h"
#include "DozudOru/root/presence/PresenceText.h"
#include "DozudOru/root/presence/StatusFocusFilter.h"
#include "ZazorKit/session/Session.h"
#include "testing/InMemorySecretStore.h"

namespace status_focus_filter_test {

using namespace app_data_fixture;

TEST(PresenceModeQuery, OffersNoneFirstThenTheModesWithTheirEmoji)
{
    QStringList titles;
    for (const PresenceModeEntity& entity : PresenceModeQuery::suggestedEntities())
        titles.append(entity.displayTitle());
    // The order is part of the check, and so is each code unit: the gym title needs its U+FE0F
    // after the emoji to match. The outer parentheses keep the macro from splitting the list at
    // its commas.
    EXPECT_EQ(titles, (QStringList{QStringLiteral(" Снять статус"), QStringLiteral(u"\U0001F4BB Работа"),
                                   QStringLiteral(u"\U0001F3CB\uFE0F Зал"), QStringLiteral(u"\U0001F634 Сон"),
                                   QStringLiteral(u"\U0001F697 Дорога"), QStringLiteral(u"\U0001F373 Готовлю"),
                                   QStringLiteral(u"\U0001F9F9 Уборка"), QStringLiteral(u"\U0001F4DA Учёба"),
                                   QStringLiteral(u"\u2615 Отдых")}));

    // An unknown id is not dropped: "disco" comes back in its place with its id kept, but its
    // title and mode fall back to those of none.
    const QList<PresenceModeEntity> asked = PresenceModeQuery::entities({QStringLiteral("gym"), QStringLiteral("disco")});
    // Stops the test here on a wrong size, so that asked[1] below is never read out of range.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].id, QStringLiteral("disco"));
    EXPECT_EQ(asked[1].displayTitle(), QStringLiteral(" Снять статус"));
    EXPECT_EQ(asked[1].mode(), PresenceMode::none);
    // A filter nobody has configured starts at work, not at none.
    EXPECT_EQ(StatusFocusFilter().mode.id, QStringLiteral("work"));
}

TEST(PresenceText, PicksTheCatalogueTextOfEachCase)
{
    // The expected texts below are the English ones, so the language is set before any of them is
    // asked for.
    L10n::configure(QStringLiteral("en"), {});
    // With no mode the line is the bare name, with nothing added after it.
    EXPECT_EQ(PresenceText::whereLine(QStringLiteral("Asel"), PresenceMode::none), QStringLiteral("Asel"));
    EXPECT_EQ(PresenceText::whereLine(QStringLiteral("Asel"), PresenceMode::sleep), QStringLiteral("Asel is asleep"));
    EXPECT_EQ(PresenceText::myMode(PresenceMode::work), QStringLiteral("Working"));
    EXPECT_EQ(PresenceText::modeTitle(PresenceMode::work), QStringLiteral("Work"));
    EXPECT_EQ(PresenceText::moodTitle(Mood::good), QStringLiteral("Good day"));
}

// A filter run against a scripted service, with a keychain in memory.
class StatusFocusFilterRun : public ::testing::Test {
protected:
    std::shared_ptr<InMemorySecretStore> secrets = std::make_shared<InMemorySecretStore>();
    // Declared before the settings, whose file path is built from it.
    TempDir dir;
    QSettings defaults{dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    ManualClock clock;
    ScriptedService service;

    // Leaves a stored refresh token and user but no access token, and scripts the refresh that
    // hands one out. Call it before run; a test that skips it starts signed out.
    void signedIn()
    {
        // The same name as the store opened in run; if the two differ, the session finds no
        // tokens.
        const QString tokens = QStringLiteral("app.zazor.client.tokens");
        secrets->write(tokens, QStringLiteral("refreshToken"), "refresh-1");
        secrets->write(tokens, QStringLiteral("user"), R"({"id":"u1","email":"u1@example.com","role":"user","status":"active"})");
        service.answer("POST /api/v1/auth/native/refresh", 200,
                       R"({"accessToken":"a2","refreshToken":"r2","expiresIn":3600,"refreshExpiresIn":86400,)"
                       R"("user":{"id":"u1","email":"u1@example.com","role":"user","status":"active"}})");
    }

    // Empty until run has finished, and an empty optional equals no outcome, so a comparison
    // cannot pass by default.
    std::optional<StatusFocusFilter::Outcome> outcome;

    // Runs the filter once with the given mode id and returns the body of the first presence PUT,
    // or an empty object if none was sent. The filter's result goes to outcome.
    QJsonObject run(const QString& mode)
    {
        Session session(KeychainStore(QStringLiteral("app.zazor.client.tokens"), false, secrets), &defaults,
                        [this](ZazorClient::Auth auth) {
                            return ZazorClient(testConfig(), nullptr, std::move(auth), service.transport());
                        },
                        clock);
        StatusFocusFilter filter;
        // The id is taken as it stands, so a test can pass one that names no mode.
        filter.mode = PresenceModeEntity{mode};
        outcome = runTask(filter.perform(session));
        // The service records the refresh and the GET too, so the PUT is picked out by method and
        // path.
        for (const ZazorClient::Request& request : service.requests) {
            if (ScriptedService::key(request) == QLatin1String("PUT /api/v1/me/presence"))
                return QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
        }
        return {};
    }
};

TEST_F(StatusFocusFilterRun, SetsTheModeKeepingMoodAndSpaces)
{
    signedIn();
    service.answer("GET /api/v1/me/presence", 200,
                   R"({"mode":"work","mood":"tired","until":"2026-01-15T18:00:00Z","spaceIds":["s1","s2"],)"
                   R"("updatedAt":"2026-01-15T08:00:00Z"})");
    service.answer("PUT /api/v1/me/presence", 200,
                   R"({"mode":"rest","mood":"tired","spaceIds":["s1","s2"],"updatedAt":"2026-01-15T09:00:00Z"})");
    const QJsonObject sent = run(QStringLiteral("rest"));
    EXPECT_EQ(sent.value(QStringLiteral("mode")).toString(), QStringLiteral("rest"));
    EXPECT_EQ(sent.value(QStringLiteral("mood")).toString(), QStringLiteral("tired"));
    EXPECT_EQ(sent.value(QStringLiteral("spaceIds")).toArray(), QJsonArray({QStringLiteral("s1"), QStringLiteral("s2")}));
    // The current presence ends at 18:00, but that end is not carried over to the new mode, unlike
    // the mood and the spaces s1 and s2.
    EXPECT_FALSE(sent.contains(QStringLiteral("until")));
    EXPECT_EQ(outcome, StatusFocusFilter::Outcome::set);
}

TEST_F(StatusFocusFilterRun, ARefusedChangeSaysItWasNotSet)
{
    signedIn();
    service.answer("GET /api/v1/me/presence", 200, R"({"mode":"work","spaceIds":[],"updatedAt":"2026-01-15T08:00:00Z"})");
    // The read succeeds and only the write fails, so notSet here comes from the refused PUT.
    service.answer("PUT /api/v1/me/presence", 500, R"({"error":{"code":"boom","message":"down"}})");
    run(QStringLiteral("rest"));
    EXPECT_EQ(outcome, StatusFocusFilter::Outcome::notSet);
}

TEST_F(StatusFocusFilterRun, WithoutTheCurrentPresenceSetsTheModeAlone)
{
    signedIn();
    service.answer("GET /api/v1/me/presence", 500, R"({"error":{"code":"boom","message":"down"}})");
    // Two fallbacks meet here: the unknown id is sent as none, and the failed GET leaves no mood
    // or spaces to keep, so the PUT carries none and an empty list.
    const QJsonObject sent = run(QStringLiteral("nonsense"));
    EXPECT_EQ(sent.value(QStringLiteral("mode")).toString(), QStringLiteral("none"));
    EXPECT_EQ(sent.value(QStringLiteral("mood")).toString(), QStringLiteral("none"));
    EXPECT_EQ(sent.value(QStringLiteral("spaceIds")).toArray(), QJsonArray());
}

TEST_F(StatusFocusFilterRun, SignedOutSendsNothing)
{
    run(QStringLiteral("work"));
    // Not even a refresh is tried without stored tokens.
    EXPECT_TRUE(service.requests.isEmpty());
    EXPECT_EQ(outcome, StatusFocusFilter::Outcome::signedOut);
}

TEST_F(StatusFocusFilterRun, TheSettingChoosesTheMode)
{
    // Nothing is stored under the key yet, so this is the default; the value written next replaces
    // it on the following read.
    EXPECT_EQ(StatusFocusFilter::fromSettings(defaults).mode.id, QStringLiteral("work"));
    defaults.setValue(StatusFocusFilter::settingKey, QStringLiteral("gym"));
    EXPECT_EQ(StatusFocusFilter::fromSettings(defaults).mode.mode(), PresenceMode::gym);
}

}  // namespace status_focus_filter_test
