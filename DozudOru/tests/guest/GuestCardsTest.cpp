/*
 * Drives the guest's cards, moment sheet and first-task guide as real widgets over a guest
 * application state, a session and a settings store, all on a test clock. A card is built from a
 * list of items, decides whether it shows, and is then acted on through its own methods or button
 * clicks. The effects are read back from the places the widgets share: GuestMomentMemory over the
 * settings, the router's current moment, the session's sign-in flag and the recorded events.
 * Because the settings outlive a widget within a test, a second card or guide built later sees
 * what the first one left there.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/guest/FirstTaskGuide.h"
#include "DozudOru/guest/FirstTaskMascot.h"
#include "DozudOru/guest/GuestFamilyCard.h"
#include "DozudOru/guest/GuestKeepCard.h"
#include "DozudOru/guest/GuestMomentActions.h"
#include "DozudOru/guest/GuestMomentMemory.h"
#include "DozudOru/guest/GuestMomentRules.h"
#include "DozudOru/guest/GuestMomentSheet.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "ZazorKit/session/Session.h"
#include "l10n/generated/Guest.h"
#include "testing/InMemorySecretStore.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace guest_cards_test {

using namespace app_data_fixture;

// The creation time matters as much as the status here: the family card counts the days on which
// items were created, the keep card counts the done ones.
Item made(const QString& id, const QDateTime& createdAt, bool done = false)
{
    Item item;
    item.id = id;
    item.createdAt = createdAt;
    item.version = 1;
    item.status = done ? ItemStatus::done : ItemStatus::open;
    return item;
}

// The guest's cards and sheet over a guest application state and a session.
class GuestCardsTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<Session> session;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // Noon UTC keeps whole-day steps on separate dates, and the clock moves only when a test
        // advances it, so a stored time can be compared with clock.now() exactly.
        clock.setNow(QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC));
        data = guest();
        // Tokens go to an in-memory store, so no test touches the system keychain. The client
        // factory captures the fixture and uses its service's transport, so the session must not
        // outlive the fixture.
        session = std::make_unique<Session>(
            KeychainStore(QStringLiteral("app.zazor.client.tokens"), false, std::make_shared<InMemorySecretStore>()),
            defaults.get(), [this](ZazorClient::Auth auth) { return ZazorClient(testConfig(), nullptr, std::move(auth), service.transport()); },
            clock);
    }
    void TearDown() override
    {
        // Session and data go before the base fixture is torn down, since both were built on what
        // it provides, such as the clock, the settings and the service.
        session.reset();
        data.reset();
        AppDataTest::TearDown();
    }

    // Flattens each event to "name moment action". A missing property becomes an empty string but
    // its separator stays, which is why "guest:connect_start" is expected with two trailing
    // spaces.
    QStringList momentEvents() const
    {
        QStringList list;
        for (const auto& [name, properties] : events)
            list.append(name + QLatin1Char(' ') + properties.value("moment").toString() + QLatin1Char(' ')
                        + properties.value("action").toString());
        return list;
    }
};

TEST_F(GuestCardsTest, TheKeepCardComesAfterThreeDoneTasksOnceAndLeadsToSignIn)
{
    QList<bool> visible;
    const QDateTime now = clock.now();
    // Two done items fall one short of the three that make the card due on a first evaluation.
    QList<Item> items{made("a", now, true), made("b", now, true), made("c", now)};
    GuestKeepCard card(items, [&](bool shown) { visible.append(shown); }, *data, session.get(), *defaults);
    settle();
    EXPECT_FALSE(card.shown());
    EXPECT_EQ(visible, QList<bool>{false}) << "the first look reports it hidden";

    // The same item comes back done with the next version, so the third completion reaches the
    // card through setItems and not through its constructor.
    items[2].status = ItemStatus::done;
    items[2].version = 2;
    card.setItems(items);
    EXPECT_TRUE(card.shown());
    EXPECT_EQ(GuestMomentMemory::keepShown(*defaults), 1);
    // The fourth item is open and changes nothing about being due; it only makes the card evaluate
    // again while it is visible.
    card.setItems(items + QList<Item>{made("d", now)});
    EXPECT_EQ(GuestMomentMemory::keepShown(*defaults), 1) << "counted once while visible";

    card.accept();
    EXPECT_FALSE(card.shown());
    EXPECT_TRUE(session->showsSignIn());
    EXPECT_EQ(momentEvents(), (QStringList{"guest:moment keep shown", "guest:moment keep accept", "guest:connect_start  "}));

    // Rebuilt within the week, the card stays hidden.
    GuestKeepCard again(items, {}, *data, session.get(), *defaults);
    // The settings now hold one showing, made at this same clock time, and a second one needs
    // seven days between them.
    EXPECT_FALSE(again.shown());
}

TEST_F(GuestCardsTest, AnAccountNeverSeesTheGuestCards)
{
    const auto accountData = account();
    const QDateTime now = clock.now();
    // Three done items on three different days would satisfy both cards' rules, so the account
    // alone is what keeps them hidden.
    const QList<Item> items{made("a", now, true), made("b", now.addDays(-1), true), made("c", now.addDays(-2), true)};
    GuestKeepCard keep(items, {}, *accountData, session.get(), *defaults);
    GuestFamilyCard family(items, *accountData, *defaults);
    EXPECT_FALSE(keep.shown());
    EXPECT_FALSE(family.shown());
    EXPECT_TRUE(GuestMomentMemory::completed(*defaults).isEmpty()) << "and nothing is recorded";
}

TEST_F(GuestCardsTest, TheFamilyCardInvitesThroughTheMomentAndResumesAfterSignIn)
{
    const QDateTime now = clock.now();
    // Creation days are 20, 19 and 18 March, exactly the three that the card needs.
    const QList<Item> items{made("a", now), made("b", now.addDays(-1)), made("c", now.addDays(-2))};
    GuestFamilyCard card(items, *data, *defaults);
    ASSERT_TRUE(card.shown());
    // Inviting hides the card, puts the invite moment on the router and stores "invite" to be
    // resumed after sign-in. It does not count as a "later", so the card may return.
    card.invite();
    EXPECT_FALSE(card.shown());
    EXPECT_EQ(data->router().guestMoment(), GuestMoment::invite);
    EXPECT_EQ(GuestMomentMemory::resumeAfterSignIn(*defaults), "invite");
    // Nothing the rule reads was written: a new count brings it back.
    card.setItems(items + QList<Item>{made("d", now)});
    EXPECT_TRUE(card.shown());
    card.later();
    EXPECT_EQ(GuestMomentMemory::familyLater(*defaults), 1);
}

// Items a list leaves out (Today counts its unscheduled ones) count by
// their creation times as listed ones do.
TEST_F(GuestCardsTest, TheFamilyCardCountsTheDaysOfItemsNotListed)
{
    const QDateTime now = clock.now();
    GuestFamilyCard card({made("a", now)}, *data, *defaults);
    EXPECT_FALSE(card.shown());
    // With the listed item the days are 20 March, 19 March and 28 February. The last is older than
    // fourteen days, which leaves two.
    card.setUnlistedCreated({now.addDays(-1), now.addDays(-20)});
    EXPECT_FALSE(card.shown()) << "a day outside the two weeks does not count";
    // Now 20, 19 and 18 March count, one from the listed item and two from the unlisted times.
    card.setUnlistedCreated({now.addDays(-1), now.addDays(-2)});
    EXPECT_TRUE(card.shown());
}

TEST_F(GuestCardsTest, TheMomentSheetLeadsToSignInOrKeepsTheMomentAwayForTwoWeeks)
{
    int dismissed = 0;
    GuestMomentSheet keep(GuestMoment::keep, *data, *session, *defaults, [&] { ++dismissed; });
    // Both sheets share one dismissal counter, so it must read 1 after the first click and 2 after
    // the second.
    GuestMomentSheet invite(GuestMoment::invite, *data, *session, *defaults, [&] { ++dismissed; });
    EXPECT_EQ(keep.findChild<QPushButton*>("guest.moment.accept")->text(), L10n::Guest::Moment::keepCta());
    invite.show();
    // Only this sheet was shown, so the expected events hold a "shown" for invite and none for
    // keep. click() works on the hidden sheet's button as well.
    invite.findChild<QPushButton*>("guest.moment.later")->click();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(GuestMomentMemory::declinedAt(GuestMoment::invite, *defaults), clock.now());
    // The moment is asked for, not proactive, so the refusal comes from the decline just stored
    // and not from the spacing of proactive offers.
    EXPECT_FALSE(GuestMomentRules::allowed(GuestMoment::invite, false, clock.now(), *defaults));
    EXPECT_FALSE(GuestMomentMemory::resumeAfterSignIn(*defaults).has_value());

    keep.findChild<QPushButton*>("guest.moment.accept")->click();
    EXPECT_EQ(dismissed, 2);
    settle();
    EXPECT_TRUE(session->showsSignIn());
    EXPECT_EQ(momentEvents(), (QStringList{"guest:moment invite shown", "guest:moment invite later",
                                           "guest:moment keep accept", "guest:connect_start  "}));
}

TEST_F(GuestCardsTest, AMomentAfterADismissalWaitsForTheSheetInFront)
{
    // With no dismissal callback there is no sheet to wait for, and the moment is on the router at
    // once.
    GuestMomentActions::presentAfterDismiss(GuestMoment::device, {}, *data);
    EXPECT_EQ(data->router().guestMoment(), GuestMoment::device);
    data->router().setGuestMoment(std::nullopt);
    bool closed = false;
    // The callback runs immediately, but the moment is held back on the clock until the closing
    // sheet has had its time; 450 ms is enough for it to appear.
    GuestMomentActions::presentAfterDismiss(GuestMoment::cloud, [&] { closed = true; }, *data);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(data->router().guestMoment().has_value());
    clock.advance(std::chrono::milliseconds(450));
    settle();
    EXPECT_EQ(data->router().guestMoment(), GuestMoment::cloud);
}

TEST_F(GuestCardsTest, TheFirstTaskGuideThanksOnceAndIsGoneForGood)
{
    HintsModel hints(*defaults);
    runTask(hints.load(data->client(), QStringLiteral("guest1")));
    QWidget host;
    // The host owns the guide. It is declared after the hints, so it is destroyed first and the
    // guide never outlives the model it points to.
    auto* guide = new FirstTaskGuide("guest1", true, false, &hints, clock, *defaults, &host);
    guide->setCalm(true);
    host.show();
    ASSERT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->offered());
    auto* mascot = guide->findChild<QWidget*>(QStringLiteral("first-task-guide.mascot"));
    ASSERT_TRUE(mascot);
    EXPECT_TRUE(mascot->isVisible()) << "the shipped atlas holds the mascot's frames";
    // The tilted mascot stands 12 points right of its 55 by 70 frame's
    // centre and is cut to that frame, which stands inside the card.
    EXPECT_EQ(mascot->size(), QSize(55, 70));
    // The lookup asks only for a QWidget, so this unchecked cast relies on the object name
    // belonging to a FirstTaskMascot.
    const QRectF drawn = static_cast<FirstTaskMascot*>(mascot)->spriteBounds();
    // The 55 by 70 frame has its centre at (27.5, 35), so the sprite's is expected at (39.5, 35).
    EXPECT_EQ(drawn.center(), QRectF(mascot->rect()).center() + QPointF(12, 0));
    EXPECT_GT(drawn.right(), mascot->width()) << "the frame cuts the sprite's right side";
    EXPECT_TRUE(guide->rect().contains(QRect(mascot->mapTo(guide, QPoint()), mascot->size())));
    // The question stands on one line where the row has room, and wraps
    // where it has not, whole either way.
    auto* words = guide->findChild<QLabel*>(QStringLiteral("first-task-guide.text"));
    ASSERT_TRUE(words);
    const int line = words->fontMetrics().lineSpacing();
    for (const int width : {460, 200}) {
        guide->resize(width, 120);
        QApplication::processEvents();
        const bool wide = width == 460;
        // Less than two line spacings high means one line: expected at 460, not at 200. The next
        // check makes sure that the label is never lower than its wrapped text needs.
        EXPECT_EQ(words->height() < 2 * line, wide) << width << ": " << words->height();
        EXPECT_GE(words->height(), words->heightForWidth(words->width())) << width;
    }

    // The first task closes the guide at once; the thanks are only a last display that ends on the
    // clock, here within 2.5 seconds.
    guide->setHasItems(true);
    EXPECT_TRUE(guide->thanks());
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->closed());
    clock.advance(std::chrono::milliseconds(2500));
    settle();
    EXPECT_FALSE(guide->thanks());
    EXPECT_FALSE(guide->isVisible());
    guide->setHasItems(false);
    EXPECT_FALSE(guide->isVisible()) << "deleting the tasks does not bring it back";

    // Tasks already there when the card is placed: closed without thanks.
    FirstTaskGuide other("guest2", true, true, &hints, clock, *defaults);
    EXPECT_TRUE(other.closed());
    EXPECT_FALSE(other.thanks());
    // Hints off: a new user's card does not show.
    runTask(hints.disableAll());
    FirstTaskGuide off("guest3", true, false, &hints, clock, *defaults);
    // This guide was never shown as a window, so isVisible() would be false in any case; shows()
    // gives the guide's own decision.
    EXPECT_FALSE(off.shows());
}

}  // namespace guest_cards_test
