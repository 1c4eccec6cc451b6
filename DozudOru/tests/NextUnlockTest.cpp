/*
 * Checks how the next affordable world option is chosen and shown, with scripted service answers
 * in place of a server. NextUnlockSource combines the world answer with the balance in the energy
 * model and signals when its proposal is recomputed; the strip reads that source, while a line is
 * built straight from the account data. Answers must be scripted before the call that triggers the
 * request, and settle() must run before checking work that was started without runTask.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/today/NextUnlockLine.h"
#include "DozudOru/today/NextUnlockSource.h"
#include "DozudOru/today/NextUnlockStrip.h"
#include "l10n/generated/Islands.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

namespace next_unlock_test {

using app_data_fixture::AppDataTest;

// Builds a world answer. The owned and catalog arguments are the inside of a JSON array, either
// empty or objects joined by commas. Note that owned comes before catalog in the parameters but
// after it in the JSON.
QByteArray world(bool pixel, const QString& owned, const QString& catalog = QString())
{
    return QStringLiteral(R"({"pixel":%1,"catalog":[%2],"disabled":[],"owned":[%3]})")
        .arg(pixel ? "true" : "false", catalog, owned)
        .toUtf8();
}

class NextUnlockTest : public AppDataTest {
protected:
    // Passed by reference to the sources and lines in the tests, so one refresh here reaches all
    // of them.
    EnergyModel energy;

    // Scripts the balance and then waits for the model to read it, so the new value is in place
    // when this returns.
    void setBalance(AppData& data, qint64 balance)
    {
        service.answer("GET /api/v1/me/energy", 200, QStringLiteral(R"({"balance":%1})").arg(balance).toUtf8());
        runTask(energy.refresh(data.client(), QStringLiteral("acc1")));
    }
};

TEST_F(NextUnlockTest, OnlyThePixelFlagTheOwnedCountAndTheBalanceRecompute)
{
    const auto data = account();
    // The balance is read before the source starts, so the first proposal already has a distance:
    // 40 - 10 = 30. The catalog in this answer is empty, so the price of 40 does not come from the
    // service.
    setBalance(*data, 10);
    service.answer("GET /api/v1/world", 200, world(true, R"({"kind":"decor","id":"flags"})"));
    NextUnlockSource source(*data, energy);
    int changes = 0;
    QObject::connect(&source, &NextUnlockSource::changed, [&] { ++changes; });
    source.start();
    settle();
    EXPECT_EQ(source.next(), (WorldShop::Next{"decor", "flowerbed", 40, 30}));
    EXPECT_EQ(service.count("GET /api/v1/world"), 1);

    // A new price alone waits for the next change of the key.
    service.answer("GET /api/v1/world", 200,
                   world(true, R"({"kind":"decor","id":"flags"})", R"({"kind":"decor","id":"flowerbed","price":35})"));
    // The world is fetched again, but the pixel flag, the owned count and the balance are
    // unchanged, so the proposal keeps its price of 40 although 35 has arrived.
    data->raise(AppData::Revision::energy);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/world"), 2);
    EXPECT_EQ(source.next()->price, 40);
    // The new balance changes the key, and the waiting price is used with it: 35 - 20 = 15.
    setBalance(*data, 20);
    EXPECT_EQ(source.next(), (WorldShop::Next{"decor", "flowerbed", 35, 15}));

    // The proposal owned now: the next cheapest.
    service.answer("GET /api/v1/world", 200,
                   world(true, R"({"kind":"decor","id":"flags"},{"kind":"decor","id":"flowerbed"})"));
    // The owned count goes from one to two, which changes the key. The next option costs 60, and
    // 60 - 20 leaves 40.
    runTask(source.load());
    EXPECT_EQ(source.next(), (WorldShop::Next{"decor", "lanterns", 60, 40}));

    // A failed load keeps what was loaded.
    service.answer("GET /api/v1/world", 503, "{}");
    runTask(source.load());
    EXPECT_EQ(source.next()->id, QStringLiteral("lanterns"));

    service.answer("GET /api/v1/world", 200, world(false, ""));
    runTask(source.load());
    EXPECT_FALSE(source.next()) << "the pixel world is off";
    // One signal each for the first load, the new balance, the new owned count and the pixel world
    // going off. The price-only answer and the failed load add none.
    EXPECT_EQ(changes, 4);

    EXPECT_EQ(NextUnlockSource::changeKey(true, 3, 120), QStringLiteral("true|3|120"));
    // A missing count is written as -1, so it stays distinct from a real 0, while a missing flag
    // reads the same as false.
    EXPECT_EQ(NextUnlockSource::changeKey(std::nullopt, std::nullopt, std::nullopt), QStringLiteral("false|-1|-1"));
}

TEST_F(NextUnlockTest, ALocalSessionNeverAsks)
{
    const auto data = guest();
    service.answer("GET /api/v1/world", 200, world(true, ""));
    service.answer("GET /api/v1/me/energy", 200, R"({"balance":100})");
    // The energy answer and the world answer are both ready, and both start() and a raised
    // revision are tried, so the absent request comes from the session being local.
    runTask(energy.refresh(data->client(), QStringLiteral("guest1")));
    NextUnlockSource source(*data, energy);
    source.start();
    data->raise(AppData::Revision::energy);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/world"), 0);
    EXPECT_FALSE(source.next());
}

TEST_F(NextUnlockTest, TheStripAndTheLineSayHowFarTheNextOptionIs)
{
    const auto data = account();
    service.answer("GET /api/v1/world", 200,
                   world(true, R"({"kind":"decor","id":"flags"})", R"({"kind":"decor","id":"flowerbed","price":40})"));
    NextUnlockSource source(*data, energy);
    NextUnlockStrip strip(source, {});
    source.start();
    settle();
    EXPECT_TRUE(strip.isHidden()) << "no balance yet";

    const QString name = QStringLiteral("Flower bed");
    struct Case {
        qint64 balance;
        QString strip;
        QString line;
        int bar;
    };
    // A balance below zero counts as zero: -7 still leaves 40 to go, not 47, and the bar stays at
    // 0. From the price upwards the text says ready, and the bar stops at 40 even for a balance of
    // 55.
    const QList<Case> cases{
        {0, L10n::Islands::NextUnlock::left({name, QStringLiteral("40")}),
         L10n::Islands::NextUnlock::afterClaim({QStringLiteral("40"), name}), 0},
        {-7, L10n::Islands::NextUnlock::left({name, QStringLiteral("40")}),
         L10n::Islands::NextUnlock::afterClaim({QStringLiteral("40"), name}), 0},
        {40, L10n::Islands::NextUnlock::ready(name), L10n::Islands::NextUnlock::afterClaimReady(name), 40},
        {55, L10n::Islands::NextUnlock::ready(name), L10n::Islands::NextUnlock::afterClaimReady(name), 40},
    };
    for (const Case& test : cases) {
        setBalance(*data, test.balance);
        // The strip lives through all the cases and must follow each balance change, while a new
        // line is built each time and must be right from its first reading.
        NextUnlockLine line(*data, energy);
        settle();
        EXPECT_FALSE(strip.isHidden());
        EXPECT_EQ(strip.findChild<QLabel*>()->text(), test.strip) << test.balance;
        EXPECT_EQ(strip.findChild<QProgressBar*>()->value(), test.bar) << test.balance;
        EXPECT_EQ(line.findChild<QLabel*>()->text(), test.line) << test.balance;
    }

    const QList<Space> spaces{Space{}, Space{}, Space{}};
    QList<Space> named = spaces;
    named[0].id = QStringLiteral("shared");
    named[1].id = QStringLiteral("mine");
    named[1].kind = QStringLiteral("personal");
    named[2].id = QStringLiteral("family");
    // The preferred id wins if it is in the list, otherwise the personal space is taken even when
    // it is not first, and failing that the first space. An empty list gives no island.
    EXPECT_EQ(NextUnlockStrip::island(named, QStringLiteral("family")), QStringLiteral("family"));
    EXPECT_EQ(NextUnlockStrip::island(named, QStringLiteral("gone")), QStringLiteral("mine"));
    EXPECT_EQ(NextUnlockStrip::island(named.first(1), std::nullopt), QStringLiteral("shared"));
    EXPECT_FALSE(NextUnlockStrip::island({}, std::nullopt));
}

// The guide of the calendar and of the islands keeps no balance: the line
// reads one itself, and again when a claim raises the energy revision.
TEST_F(NextUnlockTest, ALineWithItsOwnBalanceReadsItAndFollowsAClaim)
{
    const auto data = account();
    service.answer("GET /api/v1/world", 200,
                   world(true, R"({"kind":"decor","id":"flags"})", R"({"kind":"decor","id":"flowerbed","price":40})"));
    service.answer("GET /api/v1/me/energy", 200, R"({"balance":10})");
    // No energy model is handed over here, so the 10 can only come from the line's own request: 40
    // - 10 leaves 30.
    std::unique_ptr<NextUnlockLine> line(NextUnlockLine::withOwnBalance(*data));
    settle();
    const QString name = QStringLiteral("Flower bed");
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(line->findChild<QLabel*>()->text(), L10n::Islands::NextUnlock::afterClaim({QStringLiteral("30"), name}));
    service.answer("GET /api/v1/me/energy", 200, R"({"balance":45})");
    // Scripting a new answer changes nothing by itself; the raised revision makes the line read
    // again, and 45 covers the price of 40.
    data->raise(AppData::Revision::energy);
    settle();
    EXPECT_EQ(line->findChild<QLabel*>()->text(), L10n::Islands::NextUnlock::afterClaimReady(name));
}

}  // namespace next_unlock_test
