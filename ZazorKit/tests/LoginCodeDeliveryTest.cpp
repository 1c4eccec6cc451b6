/*
 * Checks the countdown before a login code may be requested again. Recording a sent code stores
 * the normalised address, the channel and the next allowed moment; the remaining time is then
 * worked out from the moment passed in, so no test has to wait.
 */
#include "ZazorKit/session/LoginCodeDelivery.h"

#include "api/records/CodeRequestResult.h"

#include <gtest/gtest.h>

namespace login_code_delivery_test {

const QDateTime start(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);

// Milliseconds keep fractions such as 0.2 s, which the rounding checks need.
QDateTime after(double seconds)
{
    return start.addMSecs(qint64(seconds * 1000));
}

TEST(LoginCodeDelivery, CountsDownForTheAddressItWasSentTo)
{
    LoginCodeDelivery delivery;
    EXPECT_EQ(delivery.remainingSeconds("a@b.kz", start), 0);

    CodeRequestResult answer;
    answer.sent = true;
    answer.channel = LoginCodeChannel::app;
    answer.resendAfterSeconds = 30;
    delivery.sent(answer, "  Someone@Example.COM \n", start);
    EXPECT_EQ(delivery.channel, LoginCodeChannel::app);
    // Stored trimmed and in lower case.
    EXPECT_EQ(delivery.email, QStringLiteral("someone@example.com"));
    // A started second counts in full: 29.8 s left shows 30 and 0.5 s shows 1. Once the moment has
    // passed the result stays at 0.
    EXPECT_EQ(delivery.remainingSeconds("someone@example.com", after(0.2)), 30);
    EXPECT_EQ(delivery.remainingSeconds("someone@example.com", after(29.5)), 1);
    EXPECT_EQ(delivery.remainingSeconds("someone@example.com", after(31)), 0);
    EXPECT_EQ(delivery.remainingSeconds("other@example.com", after(1)), 0);
}

TEST(LoginCodeDelivery, WaitsAreHeldBetweenOneSecondAndAMinute)
{
    struct Case {
        std::optional<qint64> answered;
        qint64 wait;
    };
    // Zero and negative answers rise to 1, 600 falls to 60, and a missing answer also means 60.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{600, 60}, Case{std::nullopt, 60}, Case{45, 45}}) {
        SCOPED_TRACE(c.answered.value_or(-999));
        LoginCodeDelivery delivery;
        CodeRequestResult answer;
        answer.resendAfterSeconds = c.answered;
        delivery.sent(answer, "a@b.kz", start);
        EXPECT_EQ(delivery.channel, LoginCodeChannel::email);
        EXPECT_EQ(delivery.nextRequestAt, start.addSecs(c.wait));
    }

    LoginCodeDelivery delivery;
    delivery.channel = LoginCodeChannel::app;
    // Setting a wait alone normalises the address and applies the same lower limit, but leaves the
    // channel as it was.
    delivery.wait("A@B.kz", 0, start);
    EXPECT_EQ(delivery.remainingSeconds("a@b.kz", start), 1);
    EXPECT_EQ(delivery.channel, LoginCodeChannel::app);
}

}  // namespace login_code_delivery_test
