/*
 * Covers date polls from the model to the widgets: tallying answers, answering, fixing, drawing
 * the poll, writing its dates, creating one and ordering the strip of polls. The fixture scripts a
 * service that builds every poll from the same JSON and reads its status fields and deadline at
 * each request, so a test changes them between steps to make the next load or action fail. Models
 * are driven by running their tasks to the end. Views rebuild themselves afterwards, so the tests
 * process events before they look up widgets by object name.
 */
#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "DozudOru/calendar/polls/CreatePollModel.h"
#include "DozudOru/calendar/polls/DatePollModel.h"
#include "DozudOru/calendar/polls/DatePollView.h"
#include "DozudOru/calendar/polls/DatePollsStrip.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/LocalePatterns.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Calendar.h"
#include "testing/LanguageScope.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTimeZone>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace date_polls_test {

using namespace main_tab_test_support;
using Components::Schemas::DatePoll;
using Components::Schemas::PollAnswerValue;

// The base for option times: an offset of one hour means 10:00 UTC.
const QDateTime nine(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);

QJsonObject pollJson(const QString& me, const QString& status = "open")
{
    // Each option lasts an hour, so "o1" with hour 1 runs from 10:00 to 11:00 UTC.
    auto option = [](const QString& id, int hour) {
        return QJsonObject{{"id", id},
                           {"start", ZazorClient::encodeDate(nine.addSecs(hour * 3600))},
                           {"end", ZazorClient::encodeDate(nine.addSecs((hour + 1) * 3600))}};
    };
    auto answer = [](const QString& user, const QString& option, const QString& value) {
        return QJsonObject{{"userId", user}, {"optionId", option}, {"value", value}};
    };
    return {{"id", "p1"},
            {"circleId", "c1"},
            {"spaceId", "s1"},
            {"title", "Dinner"},
            {"createdBy", me},
            {"options", QJsonArray{option("o1", 1), option("o2", 2), option("o3", 3)}},
            {"participants", QJsonArray{me, "u2", "u3"}},
            // o1: one no; o2: yes + maybe; o3: yes + yes from a stranger.
            {"answers", QJsonArray{answer("u2", "o1", "no"), answer("u2", "o2", "yes"), answer("u2", "o3", "maybe"),
                                   answer(me, "o2", "maybe"), answer("x", "o3", "yes"), answer("x", "o3", "yes")}},
            {"status", status},
            {"createdAt", ZazorClient::encodeDate(nine)}};
}

class Polls : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        test.startLocal();
        me = test.session.user()->id;
        service.handler = [this](const ZazorClient::Request& request) -> ZazorClient::Response {
            const QString path = ScriptedService::pathOf(request);
            // With no circles loaded, the model has no names for the other participants.
            if (path == "api/v1/circles")
                return {200, R"({"items":[]})"};
            if (request.method == "GET") {
                QJsonObject poll = pollJson(me);
                if (deadline)
                    poll["deadline"] = ZazorClient::encodeDate(*deadline);
                // Loads have a status of their own, apart from the one for actions, so an action
                // can fail while the reload after it succeeds.
                return {pollStatus, QJsonDocument(poll).toJson()};
            }
            if (actionStatus != 200)
                return {actionStatus, R"({"error":{"code":"x","message":"x"}})"};
            // Any successful action except cancelling answers with a fixed poll, even sending an
            // answer or creating a poll.
            QJsonObject updated = pollJson(me, path.endsWith("/cancel") ? "cancelled" : "fixed");
            // Echoes the title that was sent, so the created poll shows what the model put in its
            // request.
            if (path == "api/v1/polls")
                updated["title"] = QJsonDocument::fromJson(*request.body).object()["title"];
            return {200, QJsonDocument(updated).toJson()};
        };
    }

    ScriptedService service;
    TestSession test{service.transport()};
    QString me;
    int pollStatus = 200;
    int actionStatus = 200;
    // Added to the poll on GET requests only. It must be set before the load that should see it.
    std::optional<QDateTime> deadline;
};

TEST_F(Polls, TalliesPickTheBestAndCountWhoAnswered)
{
    DatePollModel model(test.session, nullptr, "p1");
    runTask(model.load());
    ASSERT_TRUE(model.poll());
    // "o1" has a no. "o2" with yes and maybe, and "o3" with one maybe, have none, so the score
    // decides for "o2". Counting the two yes answers of "x" would lift "o3" instead.
    EXPECT_EQ(model.best(), QString("o2")) << "fewest no, then score; strangers do not count";
    EXPECT_EQ(model.waiting(), QStringList({"u3"}));
    // The user answered one option of three and "u2" all of them; both count once, and "x" does
    // not.
    EXPECT_EQ(model.answeredCount(), 2) << "an answer to one option counts";
    EXPECT_EQ(model.ownAnswer("o2"), PollAnswerValue::maybe);
    EXPECT_EQ(model.name(me), "Me");
    EXPECT_EQ(model.name("u3"), "No name") << "not in the loaded circles";

    EXPECT_TRUE(model.isCreator());
    // Until the creator picks something, the best option is the selected one.
    EXPECT_EQ(model.selected(), QString("o2"));
    model.pick("o3");
    EXPECT_EQ(model.selected(), QString("o3"));
    runTask(model.fix());
    // The request carries the creator's pick "o3", not the best option "o2".
    EXPECT_EQ(service.lastBody("api/v1/polls/p1/fix"), QJsonObject({{"optionId", "o3"}}));
    EXPECT_EQ(model.poll()->status, DatePoll::StatusPayload::fixed);
    model.pick("o1");
    EXPECT_EQ(model.selected(), QString("o3")) << "a closed poll takes no picks";
}

TEST_F(Polls, AFailedActionShowsTheLineAndReloads)
{
    DatePollModel model(test.session, nullptr, "p1");
    runTask(model.load());
    actionStatus = 500;
    // Taken after the first load, so the check below sees only the reload. Posts to the answers
    // path are counted apart.
    const int before = service.count("api/v1/polls/p1");
    runTask(model.answerOption("o1", PollAnswerValue::yes));
    EXPECT_TRUE(model.failed());
    EXPECT_FALSE(model.busy());
    EXPECT_EQ(service.count("api/v1/polls/p1"), before + 1);
    // Only the option just answered is sent, not the user's earlier answer to "o2".
    EXPECT_EQ(service.lastBody("api/v1/polls/p1/answers"),
              QJsonObject({{"answers", QJsonArray{QJsonObject{{"optionId", "o1"}, {"value", "yes"}}}}}));
}

// The user's own answers stand on their answer's colour: the current one
// filled, the others quiet; cancelling the poll is drawn as destructive.
TEST_F(Polls, OwnAnswersShowTheirColoursAndCancellingIsDestructive)
{
    auto* model = new DatePollModel(test.session, nullptr, "p1");
    DatePollView view(model, {});
    runTask(model->load());
    // Lets the view build the rows for the loaded poll before any chip is looked up.
    QCoreApplication::processEvents();
    const auto answer = [&view](const char* name) {
        return view.findChild<CapsuleChip*>(QStringLiteral("calendar.poll.answer.o2.") + name);
    };
    ASSERT_TRUE(answer("maybe") && answer("yes") && answer("no"));
    // The poll's JSON has the user's maybe on "o2", so that chip is the one checked.
    EXPECT_TRUE(answer("maybe")->isChecked());
    // Compares addresses: the look points at the theme's own colour object, and an equal copy
    // would not pass.
    EXPECT_EQ(answer("maybe")->look().fill, &Theme::accent());
    EXPECT_DOUBLE_EQ(answer("maybe")->look().fillOpacity, 0.22);
    EXPECT_FALSE(answer("yes")->isChecked());
    EXPECT_EQ(answer("yes")->look().fill, &Theme::surface2());
    EXPECT_EQ(answer("yes")->look().text, &Theme::text());
    auto* cancel = view.findChild<QPushButton*>(QStringLiteral("calendar.poll.cancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ZazorButtonRoles::of(cancel), ZazorButtonRole::destructive);
}

// The creator of an open poll sees the picked option's row on a faint
// success fill, which moves with a tap on another row; coming back on
// screen (from the event it opened) loads the poll again.
TEST_F(Polls, TheCreatorsPickIsHighlightedAndShowingAgainReloads)
{
    auto* model = new DatePollModel(test.session, nullptr, "p1");
    DatePollView view(model, {});
    view.resize(480, 640);
    view.show();
    runTask(model->load());
    QCoreApplication::processEvents();
    // A row without a fill also gives nullopt, so a missing row is reported on its own and cannot
    // pass for an unpainted one.
    const auto fillOf = [&view](const char* option) {
        auto* row = view.findChild<QWidget*>(QStringLiteral("calendar.poll.row.") + option);
        EXPECT_NE(row, nullptr) << option;
        return row ? PaintedFill::of(row) : std::nullopt;
    };
    const std::optional<DynamicColor> picked = Theme::success().withOpacity(0.08);
    EXPECT_EQ(fillOf("o2"), picked) << "the best option is picked at first";
    EXPECT_EQ(fillOf("o1"), std::nullopt);
    // Drawn where no text lies: just inside the row's trailing end.
    const QImage drawn = view.grab().toImage();
    // Samples the middle of the row's width, one pixel below its top edge. The point is mapped to
    // the view because the picture is of the whole view.
    const auto behind = [&](const char* option) {
        auto* row = view.findChild<QWidget*>(QStringLiteral("calendar.poll.row.") + option);
        return drawn.pixelColor(row->mapTo(&view, QPoint(row->width() / 2, 1)));
    };
    EXPECT_NE(behind("o2"), behind("o1"));

    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("calendar.poll.option.o3")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(fillOf("o3"), picked);
    EXPECT_EQ(fillOf("o2"), std::nullopt);

    // Read before the view is hidden, so the wait below succeeds only on exactly one more load.
    const int loads = service.count("api/v1/polls/p1");
    view.hide();
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.count("api/v1/polls/p1") == loads + 1; }));
}

// The deadline reads its weekday short and its month in full, as each
// language's own form of those fields writes them (ICU's); the summary says
// it only while the poll is open.
TEST_F(Polls, TheDeadlineIsSaidWhileThePollIsOpen)
{
    // A Friday at noon in the system's zone, the one the text is written in, so the day stays the
    // same on every machine.
    const QDateTime friday(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::systemTimeZone());
    for (const char* code : {"en", "ru", "kk"}) {
        const LanguageScope language(QString::fromLatin1(code));
        QString own = L10n::LocalePatterns::fromSkeleton(L10n::Formatter().locale(), friday, "MMMMEd");
        // ICU may put no-break spaces between the parts, while the view's text has plain ones, so
        // both kinds are replaced before comparing.
        own.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
        EXPECT_EQ(DatePollView::deadlineText(friday), L10n::Calendar::Poll::until(own)) << code;
    }

    deadline = friday;
    auto* model = new DatePollModel(test.session, nullptr, "p1");
    DatePollView view(model, {});
    runTask(model->load());
    // Widgets that were replaced live on until their deferred delete runs, and findChild() could
    // return the old subtitle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto subtitle = [&view]() -> QString {
        const auto* label = view.findChild<QLabel*>(QStringLiteral("calendar.poll.subtitle"));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(subtitle(), DatePollView::deadlineText(friday)) << "the creator is not named";
    runTask(model->fix());
    // The old summary goes once the rebuilt one is on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(subtitle(), QString()) << "a fixed poll has no deadline";
}

// An option reads as the desktop writes days and times, whatever the
// interface language.
TEST_F(Polls, AnOptionIsWrittenInTheDesktopsLocale)
{
    const QDateTime start(QDate(2026, 12, 18), QTime(18, 30), QTimeZone::systemTimeZone());
    const QDateTime end = start.addSecs(5400);
    // The expected text is made once, outside the language scopes, so all three languages must
    // give the very same string: 18:30 to 20:00 on the 18th.
    const L10n::SystemDates system;
    const QString expected = system.weekdayDay(QDate(2026, 12, 18)) + QStringLiteral(", ") + system.time(start)
                             + QChar(0x2013) + system.time(end);
    for (const char* language : {"en", "ru", "kk"}) {
        const LanguageScope scope(QString::fromLatin1(language));
        EXPECT_EQ(DatePollView::optionLabel(start, end), expected) << language;
    }
}

TEST_F(Polls, LoadFailuresHideThePollOnlyWhenItIsGoneOrRefused)
{
    // Pairs a status with whether the poll loaded earlier stays. 401, 403 and 404 take it away;
    // 402 and 500 leave the last good one on screen.
    const std::pair<int, bool> table[] = {{404, false}, {403, false}, {401, false}, {402, true}, {500, true}};
    for (const auto& [status, kept] : table) {
        SCOPED_TRACE(status);
        DatePollModel model(test.session, nullptr, "p1");
        // The previous row left its failing status behind, and each model needs one good load
        // first.
        pollStatus = 200;
        runTask(model.load());
        pollStatus = status;
        runTask(model.load());
        EXPECT_EQ(bool(model.poll()), kept);
        EXPECT_EQ(model.missing(), !kept);
    }
    // The same 500 that keeps a loaded poll leaves this model missing, as it never had one.
    DatePollModel fresh(test.session, nullptr, "p1");
    pollStatus = 500;
    runTask(fresh.load());
    EXPECT_TRUE(fresh.missing()) << "nothing to keep on screen";
}

TEST_F(Polls, CreatingSendsTheKeptWindowsAndKeepsEverythingWhenItFails)
{
    FamilyCircle circle;
    circle.id = "c1";
    for (int i = 0; i < 10; ++i)
        circle.members.append({QString("m%1").arg(i), CircleRole::member, {}, {}, {}, "active", {}});
    // The eleventh entry has not joined, so it does not count towards the limit of ten.
    circle.members.append({"late", CircleRole::member, {}, {}, {}, "invited", {}});
    QList<CircleBusyMath::Span> windows;
    // The two offsets cancel the base of nine, which gives 10:00 to 11:00, 12:00 to 13:00 and
    // 14:00 to 15:00 UTC.
    for (int hour : {10, 12, 14})
        windows.append({nine.addSecs(hour * 3600 - 9 * 3600), nine.addSecs(hour * 3600 - 8 * 3600)});
    int created = 0;
    CreatePollModel model(test.session, test.clock, circle, windows,
                          [&](const DatePoll& poll) {
                              ++created;
                              EXPECT_EQ(poll.title, "Dinner");
                          });
    EXPECT_FALSE(model.tooMany()) << "ten members who joined are allowed";

    model.setTitle("   ");
    EXPECT_FALSE(model.canSend());
    model.setTitle(QString(130, QChar('a')));
    // A title that is too long is cut, not refused: 130 characters become 120.
    EXPECT_EQ(model.title().size(), 120);
    // The model keeps the spaces as typed and trims only what it sends, so the field does not
    // change under the user's hands.
    model.setTitle(" \tDinner ");
    // Takes out the 12:00 window, leaving 10:00 and 14:00.
    model.removeWindow(1);
    model.setDeadlineDays(3);

    actionStatus = 503;
    // After a refusal the title, the windows and the deadline stay, so the same model can send
    // again without new input.
    EXPECT_FALSE(runTask(model.send()));
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(model.title(), " \tDinner ");
    EXPECT_EQ(model.windows().size(), 2);
    EXPECT_EQ(created, 0);

    actionStatus = 200;
    EXPECT_TRUE(runTask(model.send()));
    EXPECT_FALSE(model.failed());
    EXPECT_EQ(created, 1);
    const QJsonObject body = service.lastBody("api/v1/polls");
    EXPECT_EQ(body["title"], "Dinner");
    EXPECT_EQ(body["circleId"], "c1");
    EXPECT_FALSE(body.contains("participants"));
    EXPECT_FALSE(body.contains("spaceId"));
    // Three days are 259200 seconds, counted from the clock's now.
    EXPECT_EQ(body["deadline"], ZazorClient::encodeDate(test.clock.now().addSecs(259200)));
    const QJsonArray options = body["options"].toArray();
    ASSERT_EQ(options.size(), 2);
    // The second option sent is the third original window. The model removed 12:00 from its own
    // copy, and the test's list still has all three.
    EXPECT_EQ(options[1].toObject()["start"], ZazorClient::encodeDate(windows[2].start));

    model.removeWindow(0);
    EXPECT_FALSE(model.canSend()) << "one window is no poll";
    // An eleventh active member goes over the limit. A new model is built because the first was
    // made before this change.
    circle.members.append({"m11", CircleRole::member, {}, {}, {}, "active", {}});
    CreatePollModel crowded(test.session, test.clock, circle, windows, {});
    EXPECT_TRUE(crowded.tooMany());
}

TEST(PollsStrip, OpenPollsThatNeedMyAnswerComeFirst)
{
    // Every answer made here is a no to "o1", which shows that a refusal also counts as having
    // answered.
    auto poll = [](const QString& id, const QStringList& participants, const QStringList& answered,
                   DatePoll::StatusPayload status = DatePoll::StatusPayload::open) {
        DatePoll made;
        made.id = id;
        made.participants = participants;
        made.status = status;
        for (const QString& user : answered)
            made.answers.append({user, "o1", PollAnswerValue::no});
        return made;
    };
    // For "me", A and D still need an answer, B has one, C is for somebody else, and E is closed
    // and is not shown at all.
    const QList<DatePoll> polls = {poll("A", {"me"}, {}), poll("B", {"me"}, {"me"}), poll("C", {"x"}, {}),
                                   poll("D", {"me"}, {}), poll("E", {"me"}, {}, DatePoll::StatusPayload::fixed)};
    QStringList order;
    for (const auto& each : DatePollsStrip::shown(polls, QString("me")))
        order.append(each.id);
    // Within each group the given order stays: A and D first, then B and C.
    EXPECT_EQ(order, QStringList({"A", "D", "B", "C"}));
    order.clear();
    // Without a user no poll can need an answer, so the open ones keep their order and E is still
    // left out.
    for (const auto& each : DatePollsStrip::shown(polls, std::nullopt))
        order.append(each.id);
    EXPECT_EQ(order, QStringList({"A", "B", "C", "D"}));
    EXPECT_FALSE(DatePollsStrip::needsAnswer(polls[2], QString("me"))) << "not a participant";
}

}  // namespace date_polls_test
