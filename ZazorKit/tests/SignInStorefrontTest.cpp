/*
 * Checks the race that SignInStorefront::countryCode() runs between a country lookup and a time
 * limit, with a third way out when the calling object is gone. The lookup is resolved by hand and
 * time moves through a ManualClock, so the order of lines fixes the order of events. Whichever
 * comes first settles the result, and what follows must have no effect.
 */
#include "ZazorKit/session/SignInStorefront.h"

#include "ZazorKit/tests/SessionTestSupport.h"
#include "platform/storefront/StorefrontCountry.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

namespace sign_in_storefront_test {

using namespace std::chrono_literals;
using session_test::run;

// A storefront that answers when the test says so.
struct Storefront {
    SharedOutcome<std::optional<QString>> answer;
    int asked = 0;

    SignInStorefront::Lookup lookup()
    {
        return [this] { return ask(this); };
    }
    static QCoro::Task<std::optional<QString>> ask(Storefront* self)
    {
        ++self->asked;
        // Copied into the coroutine's frame, so the wait itself does not go through self.
        const auto answer = self->answer;
        co_return co_await answer;
    }
};

struct Race {
    ManualClock clock;
    Storefront storefront;
    QObject screen;
    QCoro::Task<std::optional<QString>> start()
    {
        return SignInStorefront::countryCode(2s, storefront.lookup(), clock, QPointer<QObject>(&screen));
    }
};

TEST(SignInStorefront, TheFirstOfLookupAndTimeoutWins)
{
    Race inTime;
    auto answered = inTime.start();
    // At 1.5 of 2 seconds the answer is in time; the later step of one second passes the limit at
    // 2.5.
    inTime.clock.advance(1500ms);
    inTime.storefront.answer.resolve(QStringLiteral("KAZ"));
    EXPECT_EQ(run(std::move(answered)), QStringLiteral("KAZ"));
    inTime.clock.advance(1s);  // the timer no longer matters

    Race late;
    auto timedOut = late.start();
    late.clock.advance(2s);
    EXPECT_EQ(run(std::move(timedOut)), std::nullopt);
    late.storefront.answer.resolve(QStringLiteral("KAZ"));
}

TEST(SignInStorefront, NoStorefrontAnswersAtOnce)
{
    ManualClock clock;
    QObject screen;
    EXPECT_EQ(run(SignInStorefront::countryCode(2s, StorefrontCountry::current, clock, &screen)), std::nullopt);
    // A pending sleep here would mean that the timer outlived a call that is already answered.
    EXPECT_EQ(clock.pendingSleeps(), 0);
}

TEST(SignInStorefront, AGoneCallerGetsNone)
{
    Race race;
    // The null caller has to be noticed before the lookup is called, so asked stays 0.
    auto ignored = SignInStorefront::countryCode(2s, race.storefront.lookup(), race.clock, QPointer<QObject>());
    EXPECT_EQ(run(std::move(ignored)), std::nullopt);
    EXPECT_EQ(race.storefront.asked, 0);

    auto screen = std::make_unique<QObject>();
    auto waiting = SignInStorefront::countryCode(2s, race.storefront.lookup(), race.clock, screen.get());
    // Neither the lookup nor the clock has moved, so the destruction of screen alone has to end
    // the wait.
    screen.reset();
    EXPECT_EQ(run(std::move(waiting)), std::nullopt);
    // Neither the lookup nor the timer resumes the call a second time.
    race.storefront.answer.resolve(QStringLiteral("KAZ"));
    race.clock.advance(2s);
}

}  // namespace sign_in_storefront_test
