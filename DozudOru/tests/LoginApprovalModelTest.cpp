/*
 * Checks the approval of sign-in requests from other devices, first in the model and then on the
 * screen. A scripted service answers each GET with the list and each POST with the result of a
 * decision, and keeps the requests for the tests to read. A successful decision loads the list
 * again, and the screen polls for it on a clock that the test moves by hand.
 */
#include "DozudOru/mainwindow/LoginApprovalModel.h"
#include "DozudOru/mainwindow/LoginApprovalView.h"
#include "DozudOru/tests/MainTabTestSupport.h"

#include "design-system/Appearance.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/engine/L10n.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace login_approval_model_test {

using namespace main_tab_test_support;

// Only the second request has an address, so a row must cope with a missing one.
const QByteArray twoRequests =
    R"({"requests":[{"id":"r1","deviceLabel":"Phone","createdAt":"t"},
                    {"id":"r2","deviceLabel":"Laptop","ip":"10.0.0.2","createdAt":"t"}]})";

class LoginApproval : public ::testing::Test {
protected:
    ScriptedService service;
    // Built from the service's transport, so the service has to be declared above it.
    TestSession test{service.transport()};
    // The handler reads this and the status below at each request, so a test changes the next
    // answer by assigning them.
    QByteArray list = twoRequests;
    int decisionStatus = 200;

    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        test.startLocal();
        service.handler = [this](const ZazorClient::Request& request) {
            if (request.method == "POST")
                return ZazorClient::Response{decisionStatus, decisionStatus == 200 ? R"({"ok":true})" : "{}"};
            return ZazorClient::Response{200, list};
        };
    }
    // Counts the list loads alone; decisions are POST requests and do not disturb the number.
    int loads() const
    {
        int count = 0;
        for (const auto& request : service.requests)
            count += request.method == "GET";
        return count;
    }
    QJsonObject lastDecision() const
    {
        // Goes from the newest request back, because a load may follow the decision. With no
        // decision yet the result is an empty object.
        for (auto it = service.requests.crbegin(); it != service.requests.crend(); ++it) {
            if (it->method == "POST")
                return QJsonDocument::fromJson(it->body.value_or("{}")).object();
        }
        return {};
    }
};

TEST_F(LoginApproval, NumbersKeepTwoNumericCharacters)
{
    // Letters are dropped first and the rest cut to two: "a1b2c3" gives "123", then "12".
    EXPECT_EQ(LoginApprovalModel::numberFrom("a1b2c3"), "12");
    EXPECT_EQ(LoginApprovalModel::numberFrom("123"), "12");
    EXPECT_EQ(LoginApprovalModel::numberFrom("x"), "");
    // Digits of other scripts count as numeric characters too.
    EXPECT_EQ(LoginApprovalModel::numberFrom(QString::fromUtf8("٣٤٥")), QString::fromUtf8("٣٤"));
}

TEST_F(LoginApproval, ApproveNeedsTwoDigitsAndRejectSendsWhatWasTyped)
{
    LoginApprovalModel model(test.session, test.clock);
    runTask(model.load());
    ASSERT_EQ(model.requests().size(), 2);
    EXPECT_FALSE(model.canApprove("r1"));
    model.setNumber("r1", "7");
    EXPECT_FALSE(model.canApprove("r1"));
    EXPECT_TRUE(model.canDeny());
    // The entry is filtered as it is stored: "7x4" becomes "74", two digits, and can be approved.
    model.setNumber("r1", "7x4");
    EXPECT_TRUE(model.canApprove("r1"));

    model.setNumber("r2", "5");
    // A denial needs no full number: the single digit typed is sent as it is.
    runTask(model.decide("r2", false));
    EXPECT_EQ(lastDecision(), QJsonObject({{"id", "r2"}, {"number", "5"}, {"decision", "deny"}}));
    // A request never touched is rejected without a number.
    runTask(model.decide("r1x", false));
    EXPECT_EQ(lastDecision(), QJsonObject({{"id", "r1x"}, {"decision", "deny"}}));

    const int before = loads();
    runTask(model.decide("r1", true));
    EXPECT_EQ(lastDecision(), QJsonObject({{"id", "r1"}, {"number", "74"}, {"decision", "approve"}}));
    // An accepted decision forgets the number typed for it and loads the list exactly once more.
    EXPECT_FALSE(model.hasNumber("r1"));
    EXPECT_EQ(loads(), before + 1);
    EXPECT_FALSE(model.busy());
}

TEST_F(LoginApproval, AFailureStaysNoticedUntilTheNextDecision)
{
    LoginApprovalModel model(test.session, test.clock);
    // The answer has status 200 but no list of requests in it, and that counts as a failure too.
    list = "{}";
    runTask(model.load());
    EXPECT_TRUE(model.failed());
    EXPECT_TRUE(model.requests().isEmpty());
    list = twoRequests;
    runTask(model.load());
    // A good load brings the requests but does not clear the notice; otherwise the next poll would
    // wipe it before it was read.
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(model.requests().size(), 2);

    decisionStatus = 422;
    model.setNumber("r1", "12");
    runTask(model.decide("r1", true));
    EXPECT_TRUE(model.failed());
    // The number outlives a refused decision, so the second try below needs no typing.
    EXPECT_TRUE(model.hasNumber("r1"));
    decisionStatus = 200;
    runTask(model.decide("r1", true));
    EXPECT_FALSE(model.failed());
}

TEST_F(LoginApproval, TheScreenPollsWhileShownAndLocksItsButtonsDuringADecision)
{
    auto view = std::make_unique<LoginApprovalView>(test.session, test.clock);
    view->resize(700, 600);
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->findChild<QLineEdit*>("loginApproval.number.r2"); }, eventWaitMs));
    EXPECT_EQ(loads(), 1);
    EXPECT_FALSE(view->findChild<QWidget*>("loginApproval.none")->isVisible());
    // Nothing polls until this clock moves, so one interval gives exactly one more load.
    test.clock.advance(LoginApprovalModel::pollInterval);
    EXPECT_TRUE(QTest::qWaitFor([&] { return loads() == 2; }, eventWaitMs));

    auto* number = view->findChild<QLineEdit*>("loginApproval.number.r2");
    auto* approve = view->findChild<QPushButton*>("loginApproval.approve.r2");
    // The keys go through the same filter as the model, so the field itself shows "12" and the
    // button opens.
    QTest::keyClicks(number, "a1b2c3");
    EXPECT_EQ(number->text(), "12");
    EXPECT_TRUE(approve->isEnabled());
    screenshot(view.get(), "login-approval-light");
    Appearance::instance().setPreference(Appearance::Preference::dark);
    screenshot(view.get(), "login-approval-dark");
    // The appearance is shared by the whole program, so it is put back before later tests draw
    // anything.
    Appearance::instance().setPreference(Appearance::Preference::system);

    // While the decision is on its way every button waits.
    bool answered = false;
    // The check sits in the handler because it runs while the decision is under way. It looks at
    // r1 although r2 is being decided, as the lock covers every row.
    service.handler = [&](const ZazorClient::Request& request) {
        if (request.method == "POST") {
            EXPECT_FALSE(view->findChild<QPushButton*>("loginApproval.deny.r1")->isEnabled());
            answered = true;
            return ZazorClient::Response{200, R"({"ok":true})"};
        }
        return ZazorClient::Response{200, R"({"requests":[]})"};
    };
    QTest::mouseClick(approve, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->findChild<QWidget*>("loginApproval.none")->isVisible(); }, eventWaitMs));
    EXPECT_TRUE(answered);

    view->hide();
    EXPECT_FALSE(view->model().isPolling());
    const int hidden = loads();
    test.clock.advance(LoginApprovalModel::pollInterval * 3);
    // Gives a stray poll time to reach the service before the loads are counted again.
    QTest::qWait(20);
    EXPECT_EQ(loads(), hidden);
}

// Every poll keeps the sections of the requests it lists: the number being
// typed keeps its field, its focus and its cursor; a request no longer
// listed goes and a new one comes in its place in the order.
TEST_F(LoginApproval, PollsKeepTheRowBeingTypedIn)
{
    auto view = std::make_unique<LoginApprovalView>(test.session, test.clock);
    view->resize(700, 600);
    view->show();
    // A field has the keyboard focus only in the active window, so without this the focus checks
    // below would fail.
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->findChild<QLineEdit*>("loginApproval.number.r2"); }, eventWaitMs));
    // Becomes null if the field is deleted, which is how the loop notices a row that was built
    // anew.
    const QPointer<QLineEdit> number = view->findChild<QLineEdit*>("loginApproval.number.r2");
    number->setFocus();
    QTest::keyClicks(number, "4");
    EXPECT_EQ(ZazorButtonRoles::of(view->findChild<QPushButton*>("loginApproval.deny.r2")),
              ZazorButtonRole::destructive);

    // r1 is gone, r3 is new and stands first, and r2 stays with another label and no address.
    list = R"({"requests":[{"id":"r3","deviceLabel":"Tablet","createdAt":"t"},
                           {"id":"r2","deviceLabel":"Laptop, Firefox","createdAt":"t"}]})";
    // Showing the screen made the first load, so the polls are counted from 2.
    for (int poll = 2; poll <= 3; ++poll) {
        test.clock.advance(LoginApprovalModel::pollInterval);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loads() == poll; }, eventWaitMs));
        // The request is counted before its answer has reached the rows, so the pending events are
        // handled first.
        QCoreApplication::processEvents();
        ASSERT_TRUE(number) << "the field was made again";
        EXPECT_TRUE(number->hasFocus());
        EXPECT_EQ(number->cursorPosition(), 1);
    }
    // The digit lands at the kept cursor, after the "4", and makes "42". A cursor sent back to the
    // start would give "24".
    QTest::keyClicks(number, "2");
    EXPECT_EQ(view->model().number("r2"), "42");
    EXPECT_EQ(view->findChild<QWidget*>("loginApproval.request.r1"), nullptr);
    auto* laptop = view->findChild<QWidget*>("loginApproval.request.r2");
    auto* tablet = view->findChild<QWidget*>("loginApproval.request.r3");
    ASSERT_TRUE(laptop && tablet);
    EXPECT_LT(tablet->mapTo(view.get(), QPoint()).y(), laptop->mapTo(view.get(), QPoint()).y());
    QStringList texts;
    // A label may be hidden and still exist, so only those that would show are collected.
    for (const QLabel* label : laptop->findChildren<QLabel*>())
        if (label->isVisibleTo(view.get()))
            texts.append(label->text());
    EXPECT_TRUE(texts.contains("Laptop, Firefox"));
    EXPECT_FALSE(texts.contains("10.0.0.2")) << "its address went with the answer's";
}

}  // namespace login_approval_model_test
