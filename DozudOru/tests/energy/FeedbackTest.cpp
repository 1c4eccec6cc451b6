/*
 * Tests feedback from its rules up to its screens, and the analytics switch. The rules, texts,
 * dates and field heights are checked as plain functions; the models and views run against a
 * loopback service whose routes a test sets, and sometimes replaces halfway, to make a request
 * fail and then succeed. A report is made first and its screenshots are uploaded to it one by one,
 * so a failed report sends no files. The screen tests look at both sides: what the form or list
 * shows afterwards, and what the service was sent.
 */
#include "DozudOru/analytics/AnalyticsSettingsSection.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/feedback/FeedbackComposeModel.h"
#include "DozudOru/feedback/FeedbackComposeView.h"
#include "DozudOru/feedback/FeedbackDetailModel.h"
#include "DozudOru/feedback/FeedbackDetailView.h"
#include "DozudOru/feedback/FeedbackListModel.h"
#include "DozudOru/feedback/FeedbackListView.h"
#include "DozudOru/feedback/FeedbackRowDelegate.h"
#include "DozudOru/feedback/FeedbackRules.h"
#include "DozudOru/feedback/FeedbackText.h"
#include "DozudOru/feedback/FeedbackTextField.h"
#include "DozudOru/tests/energy/LoopbackAppData.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsKeychain.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "l10n/generated/Feedback.h"
#include "l10n/generated/Route.h"
#include "testing/WaitFor.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace feedback_test {

using Feedback = Components::Schemas::Feedback;
using loopback_app_data::LoopbackAppDataTest;

// A report as the service answers it, with `files` screenshots named f0, f1 and so on. `extra` is
// one or more JSON members without braces, such as "a":1, and must not be null, since its first
// character is read.
QByteArray report(const QString& id, int files = 0, const char* extra = "")
{
    QJsonArray list;
    for (int i = 0; i < files; ++i)
        list.append(QJsonObject{{"id", QStringLiteral("f%1").arg(i)}, {"name", "screenshot.jpg"}, {"mime", "image/jpeg"}, {"size", 10}});
    QByteArray json = QJsonDocument(QJsonObject{{"id", id}, {"kind", "bug"}, {"text", "It broke"}, {"status", "new"},
                                                {"context", QJsonObject{{"surface", "macos"}}}, {"files", list},
                                                {"replies", QJsonArray()}, {"createdAt", "2026-03-01T09:00:00Z"},
                                                {"updatedAt", "2026-03-01T09:00:00Z"}})
                          .toJson(QJsonDocument::Compact);
    // The closing brace is cut off, the members are added after a comma, and the brace is put
    // back. This is done on the text, so a key the object already has, such as "replies", is then
    // written twice.
    if (*extra) {
        json.chop(1);
        json += QByteArray(",") + extra + "}";
    }
    return json;
}

// An encoded picture, 40 wide and 60 high, so that swapped sides would be noticed. A format Qt
// cannot write leaves the bytes empty.
QByteArray picture(const QString& format, QColor colour = Qt::red)
{
    QImage image(40, 60, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format.toLatin1().constData());
    return bytes;
}

TEST(FeedbackRules, SendAndTheContext)
{
    // A typed text, whether a send is in progress, and whether Send should be allowed.
    struct Case {
        const char* text;
        bool sending;
        bool can;
    };
    // The text needs three characters after trimming: "  ab \n" leaves two. Characters are counted
    // as a reader sees them: two letters with combining accents are four code points but count as
    // 2 and fail, while three thumbs with skin tones count as 3 and pass. A send in progress
    // refuses even "abc".
    const Case cases[] = {
        {"  ab \n", false, false}, {"abc", false, true}, {" \n abc \n", false, true},
        {"abc", true, false},     {"e\u0301e\u0301", false, false}, {"👍🏽👍🏽👍🏽", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeedbackRules::canSend(QString::fromUtf8(c.text), c.sending), c.can) << c.text;

    // No build number is filled in, which is what gives the "(?)" in the expected build below.
    FeedbackRules::Where where;
    where.path = QStringLiteral("/profile");
    where.version = QStringLiteral("1.4.2");
    where.machine = QStringLiteral("x86_64");
    where.system = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    where.locale = QStringLiteral("kk");
    where.dark = true;
    where.viewport = QSizeF(820.7, 640.2);
    const auto context = FeedbackRules::context(where);
    EXPECT_EQ(context.surface, Components::Schemas::Surface::ios) << "the service's word for this client";
    EXPECT_EQ(context.build, QStringLiteral("1.4.2 (?)"));
    EXPECT_EQ(context.device, QStringLiteral("x86_64 \u00B7 iOS Debian GNU/Linux 12 (bookworm)"));
    // The sizes are cut and not rounded: 820.7 becomes 820, where rounding would give 821.
    EXPECT_EQ(context.viewport, QStringLiteral("820\u00D7640"));
    EXPECT_EQ(context.theme, Components::Schemas::FeedbackContext::ThemePayload::dark);
    EXPECT_EQ(context.path, QStringLiteral("/profile"));
    EXPECT_EQ(FeedbackRules::buildText("1.4.2", QStringLiteral("318")), QStringLiteral("1.4.2 (318)"));
    EXPECT_FALSE(FeedbackRules::machineName().isEmpty());
    // The variable takes the place of the real machine name. It is removed again right after the
    // check, because the environment belongs to the whole process.
    qputenv("SIMULATOR_MODEL_IDENTIFIER", "Mac14,2");
    EXPECT_EQ(FeedbackRules::machineName(), QStringLiteral("Mac14,2"));
    qunsetenv("SIMULATOR_MODEL_IDENTIFIER");
    // Ends on the real names of the machine running the test, so just the shape is checked:
    // machine, middle dot, "iOS", then the system.
    EXPECT_TRUE(FeedbackRules::deviceText(FeedbackRules::machineName(), FeedbackRules::systemName())
                    .startsWith(FeedbackRules::machineName() + QStringLiteral(" \u00B7 iOS ")));
}

TEST(FeedbackRules, PicturesAreReencodedAndNonPicturesRefused)
{
    // Takes a PNG in, so that the JPEG marker FF D8 below proves the picture was encoded anew and
    // not passed through.
    const std::optional<QByteArray> jpeg = FeedbackRules::screenshot(picture("PNG"));
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(jpeg->startsWith("\xFF\xD8")) << "a JPEG";
    // Encoding anew keeps the size of the picture.
    EXPECT_EQ(FeedbackRules::decode(*jpeg)->size(), QSize(40, 60));
    EXPECT_FALSE(FeedbackRules::screenshot("not a picture"));
    // A picture whose pixels would pass the decoding limit is refused.
    const QByteArray huge = "P6\n60000 60000\n255\n";
    // A bare PPM header of a few bytes that announces 60000 x 60000 = 3.6 billion pixels, so the
    // announced size says nothing about the length of the data.
    EXPECT_FALSE(FeedbackRules::decode(huge));
}

// The fields start at their fewest lines, grow with what is typed and stop
// at their most, where they scroll.
TEST(FeedbackTextField, GrowsWithItsLinesBetweenItsBounds)
{
    QPlainTextEdit field;
    field.resize(300, 10);
    // Between 2 and 6 lines. The start height of 10 set above does not hold: from here on the line
    // count decides.
    FeedbackTextField::growBetween(&field, 2, 6);
    const int line = field.fontMetrics().lineSpacing();
    // The height of the empty field, already two lines tall, is the base for the sums below.
    // Measuring it spares the test from knowing the field's margins and frame.
    const int empty = field.height();
    const struct {
        int lines;
        int shown;
    } cases[] = {{1, 2}, {4, 4}, {6, 6}, {9, 6}, {0, 2}};
    // Height is the base plus the lines shown beyond two: 4 lines add 2, and 9 lines stop at 6 and
    // add 4. The last case goes from 9 lines to none, so the field must shrink as well as grow.
    for (const auto& c : cases) {
        QStringList text;
        for (int i = 0; i < c.lines; ++i)
            text.append(QStringLiteral("line"));
        field.setPlainText(text.join(QLatin1Char('\n')));
        EXPECT_EQ(field.height(), empty + (c.shown - 2) * line) << c.lines;
    }
}

// A report's and a reply's moment: the abbreviated date with its year, then
// the short time, in the interface language.
TEST(FeedbackRowDelegate, DatesAreAbbreviatedWithTheirYearAndAShortTime)
{
    // Local time, written as it stands: 9:05 is expected back in both languages.
    const QDateTime at(QDate(2026, 12, 18), QTime(9, 5));
    for (const auto& [language, written] : {std::pair{"en", "Dec 18, 2026, 9:05 AM"},
                                            std::pair{"ru", "18 дек. 2026 г., 09:05"}}) {
        L10n::configure(QString::fromLatin1(language), {});
        EXPECT_EQ(FeedbackRowDelegate::dateText(at), QString::fromUtf8(written)) << language;
    }
    // The language is shared by the whole program, so English is put back for the tests that run
    // after this one.
    L10n::configure(QStringLiteral("en"), {});
}

TEST(FeedbackText, CodesChooseTheText)
{
    // The last check below compares with the literal "Fixed", which needs the English texts.
    L10n::configure(QStringLiteral("en"), {});
    namespace E = L10n::Feedback::Errors;
    // The status is 429 in each case and the message is the same, so the text can differ by the
    // code alone. An unknown code gets the general failure.
    const std::pair<const char*, QString> cases[] = {{"feedback_disabled", E::disabled()},
                                                     {"feedback_daily_limit", E::dailyLimit()},
                                                     {"feedback_too_many_files", E::tooManyFiles()},
                                                     {"files_wrong_kind", E::wrongKind()},
                                                     {"something_else", E::failed()}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(FeedbackText::message(ZazorClient::APIError(429, QString::fromLatin1(code), "no")), text) << code;
    // An error that did not come from the service has no code and gets the same general text.
    EXPECT_EQ(FeedbackText::message(std::runtime_error("transport")), E::failed());
    EXPECT_EQ(FeedbackText::statusName(Components::Schemas::FeedbackStatus::duplicate), L10n::Feedback::Status::duplicate());
    EXPECT_EQ(FeedbackText::statusName(Components::Schemas::FeedbackStatus::done), QStringLiteral("Fixed"));
}

// Adds nothing to the loopback fixture; it gives the tests of the screens a suite name of their
// own.
class FeedbackScreensTest : public LoopbackAppDataTest {};

// A picked picture is decoded from its file whatever the file's size; only
// the decoding limit on its pixels stands.
TEST_F(FeedbackScreensTest, ALargePictureFileStillGivesItsScreenshot)
{
    TempDir files;
    const QString path = files.filePath(QStringLiteral("large.bmp"));
    // A BMP stores these pixels uncompressed: 3500 x 3500 x 3 bytes is 36,750,000, more than the
    // 33,554,432 of 32 MiB. A compressed format would make a single colour tiny.
    QImage large(3500, 3500, QImage::Format_RGB888);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(path, "BMP"));
    // Checked first, because a smaller file would let the test pass without testing anything about
    // large ones.
    ASSERT_GT(QFileInfo(path).size(), 32 * 1024 * 1024);
    FeedbackComposeModel model(*data, QStringLiteral("/profile"), [](const Feedback&) {});
    model.pick({path});
    ASSERT_EQ(model.shots().size(), 1);
    // The screenshot keeps the full size: a large picture is not scaled down.
    EXPECT_EQ(FeedbackRules::decode(model.shots().first())->size(), QSize(3500, 3500));
}

TEST_F(FeedbackScreensTest, AReportGoesWithItsScreenshotsAndARefusedOneIsSkipped)
{
    reply("POST /api/v1/me/feedback", 200, report("r1"));
    // Captured by reference and counted by the route, so the answer depends on which upload it is.
    int uploads = 0;
    routes.insert("POST /api/v1/me/feedback/r1/files", [&](const LoopbackServer::Request&) {
        ++uploads;
        if (uploads == 2)
            return Response::json(400, R"({"error":{"code":"files_wrong_kind","message":"No"}})");
        // The service holds one file after the first upload, two after the third.
        return Response::json(200, report("r1", uploads == 1 ? 1 : 2));
    });
    TempDir files;
    QStringList paths;
    // Each name serves as the file's ending and, in capitals, as the format to encode, so the
    // three files really differ in kind.
    for (const QString& format : {QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("jpg")}) {
        const QString path = files.filePath(QStringLiteral("shot.") + format);
        // The file object ends with its round, which writes out and closes the file before the
        // model reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(picture(format.toUpper()));
        paths.append(path);
    }
    // Named but not created: picking it adds no screenshot and does not disturb the three before
    // it.
    paths.append(files.filePath("missing.png"));
    QList<Feedback> sent;
    FeedbackComposeModel model(*data, QStringLiteral("/profile"), [&](const Feedback& report) { sent.append(report); });
    model.pick(paths);
    EXPECT_EQ(model.shots().size(), 3) << "the missing file gets no screenshot";
    model.setText(QStringLiteral("  It broke twice \n"));
    runTask(model.send());

    ASSERT_EQ(sent.size(), 1);
    // The callback gets the report from the latest accepted upload, with two files, and not the
    // one first created, which had none. The refusal in between ended neither the sending nor the
    // report.
    EXPECT_EQ(sent.first().files.size(), 2) << "the answer of the third upload";
    EXPECT_EQ(model.sent(), sent.first());
    EXPECT_FALSE(model.failure());
    const auto created = requestsTo("POST /api/v1/me/feedback");
    ASSERT_EQ(created.size(), 1);
    // Spaces and line breaks around the text are removed before it is sent.
    EXPECT_EQ(body(created.first()).value("text").toString(), QStringLiteral("It broke twice"));
    // No kind was set on the model, so a new report starts as a bug.
    EXPECT_EQ(body(created.first()).value("kind").toString(), QStringLiteral("bug"));
    const QJsonObject context = body(created.first()).value("context").toObject();
    EXPECT_EQ(context.value("surface").toString(), QStringLiteral("ios"));
    EXPECT_EQ(context.value("path").toString(), QStringLiteral("/profile"));
    EXPECT_TRUE(context.value("device").toString().contains(QStringLiteral(" \u00B7 iOS "))) << context.value("device").toString().toStdString();
    // The version and the build this program was built as, never a guess.
    const QString build = context.value("build").toString();
    EXPECT_TRUE(build.startsWith(AppEnvironment::buildVersion() + QStringLiteral(" ("))) << build.toStdString();
    // A question mark stands where a build number is unknown, as in the rules test above.
    EXPECT_FALSE(build.contains(u'?')) << build.toStdString();
    const auto uploaded = requestsTo("POST /api/v1/me/feedback/r1/files");
    ASSERT_EQ(uploaded.size(), 3);
    for (const auto& request : uploaded) {
        // The name the service sees is the same for each upload, whatever the picked file was
        // called.
        EXPECT_TRUE(request.body.contains("name=\"file\"; filename=\"screenshot.jpg\""));
        EXPECT_TRUE(request.body.contains("image/jpeg"));
        // The PNG and the BMP went out as JPEG too: the bytes are those of the new encoding.
        EXPECT_TRUE(request.body.contains("\xFF\xD8\xFF"));
    }
}

TEST_F(FeedbackScreensTest, ARefusedReportKeepsTheFormAndSaysWhy)
{
    // The refusal has a code of its own, so the form must show the text for the daily limit and
    // not the general failure.
    reply("POST /api/v1/me/feedback", 429, R"({"error":{"code":"feedback_daily_limit","message":"Enough"}})");
    int sent = 0;
    FeedbackComposeView view(*data, QStringLiteral("/profile/feedback"), [&](const Feedback&) { ++sent; }, {});
    view.resize(820, 640);
    view.show();
    // Typed in steps to find the edge: nothing and two characters keep the button off, the third
    // turns it on.
    EXPECT_FALSE(view.sendButton()->isEnabled());
    QTest::keyClicks(view.textField(), QStringLiteral("ab"));
    EXPECT_FALSE(view.sendButton()->isEnabled());
    QTest::keyClicks(view.textField(), QStringLiteral("c"));
    ASSERT_TRUE(view.sendButton()->isEnabled());
    // Set on the model directly, which stands in for the file dialog.
    view.model().setShots({*FeedbackRules::screenshot(picture("PNG"))});
    // Ctrl+Return is no key of the form: only the button sends.
    view.activateWindow();
    // Key events go to the active window, so without this wait the shortcut might reach nothing
    // and the check would pass for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(view.textField(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(view.model().isSending());
    QTest::mouseClick(view.sendButton(), Qt::LeftButton);
    // Checked with no turn of the event loop after the click, so a second click could not slip in
    // before the button goes off.
    EXPECT_FALSE(view.sendButton()->isEnabled()) << "one send at a time";
    ASSERT_TRUE(waitFor([&] { return !view.model().isSending(); }));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("feedback.failure"))->text(), L10n::Feedback::Errors::dailyLimit());
    EXPECT_EQ(view.textField()->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(view.model().shots().size(), 1);
    EXPECT_EQ(sent, 0);
    // No report was made, so there is nothing to attach the waiting screenshot to.
    EXPECT_TRUE(requestsTo("POST /api/v1/me/feedback/r1/files").isEmpty());
    const QJsonObject context = body(requestsTo("POST /api/v1/me/feedback").first()).value("context").toObject();
    EXPECT_EQ(context.value("path").toString(), QStringLiteral("/profile/feedback"));
    // The viewport is the size of the view itself, as resized above.
    EXPECT_EQ(context.value("viewport").toString(), QStringLiteral("820\u00D7640"));
}

// While the report is being made only Send waits: a screenshot attached
// meanwhile is shown and sent with it, one removed meanwhile is not sent.
TEST_F(FeedbackScreensTest, AScreenshotChangedWhileSendingIsSentAsItStands)
{
    const QByteArray shot = *FeedbackRules::screenshot(picture("PNG"));
    FeedbackComposeView view(*data, QStringLiteral("/profile/feedback"), [](const Feedback&) {}, {});
    view.resize(820, 640);
    view.show();
    QTest::keyClicks(view.textField(), QStringLiteral("It broke"));
    view.model().setShots({shot});
    auto* attach = view.findChild<QPushButton*>(QStringLiteral("feedback.addFile"));
    ASSERT_TRUE(attach);
    // Set inside the route and checked at the end, because the state that matters exists only
    // while the request is pending. The route touches widgets, so it relies on the loopback server
    // answering on the GUI thread.
    bool attachable = false;
    routes.insert("POST /api/v1/me/feedback", [&](const LoopbackServer::Request&) {
        // The report is being made: the form stays live.
        attachable = attach->isEnabled() && view.model().isSending();
        // One screenshot was there at the click. Setting three and removing one leaves two, a
        // number that matches neither the start nor the first change.
        view.model().setShots({shot, shot, shot});
        view.model().removeShot(0);
        return Response::json(200, report("r1"));
    });
    // The same answer serves both uploads; here the number of requests counts, not the files in
    // the report.
    reply("POST /api/v1/me/feedback/r1/files", 200, report("r1", 1));
    QTest::mouseClick(view.sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return view.model().sent().has_value(); }));
    EXPECT_TRUE(attachable);
    // Two uploads prove that the list is read after the report is made and not copied at the
    // click.
    EXPECT_EQ(requestsTo("POST /api/v1/me/feedback/r1/files").size(), 2);
}

TEST_F(FeedbackScreensTest, TheListKeepsItsRowsWhenARefreshFails)
{
    reply("GET /api/v1/me/feedback", 200, QByteArray(R"({"items":[)") + report("r1") + "]}");
    FeedbackListModel list(*data);
    // True before load() is even called, so a list that has not been asked for does not look like
    // an empty one.
    EXPECT_TRUE(list.isLoading()) << "a first opening shows the spinner";
    runTask(list.load());
    ASSERT_EQ(list.items().size(), 1);
    // Replaces the earlier answer for the same route, so the second load fails.
    reply("GET /api/v1/me/feedback", 503, "");
    runTask(list.load());
    EXPECT_TRUE(list.failed());
    EXPECT_EQ(list.items().size(), 1);
    // A report just sent is put on top by the client itself, without a load, even while the last
    // refresh has failed.
    list.prepend(Feedback::fromJson(QJsonDocument::fromJson(report("r2")).object()));
    EXPECT_EQ(list.items().first().id, QStringLiteral("r2"));
}

// A row opens with a click, once; Return on the list opens nothing.
TEST_F(FeedbackScreensTest, ARowOpensWithAClickNotWithReturn)
{
    reply("GET /api/v1/me/feedback", 200, QByteArray(R"({"items":[)") + report("r1") + "]}");
    QStringList opened;
    FeedbackListView view(*data, {[&](const Feedback& report) { opened.append(report.id); }, {}});
    view.resize(400, 500);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.list()->model()->rowCount() == 1; }));
    const QModelIndex row = view.list()->model()->index(0, 0);
    // Focus and a current row give Return something it could open; without them the check that
    // nothing opens would prove nothing.
    view.list()->setFocus();
    view.list()->setCurrentIndex(row);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(view.list(), key);
    EXPECT_TRUE(opened.isEmpty());
    // The click goes to the viewport because visualRect() is given in its coordinates. One entry
    // below means that the press and release together open the row once.
    QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, view.list()->visualRect(row).center());
    EXPECT_EQ(opened, QStringList{QStringLiteral("r1")});
}

// The desktop's pull to refresh, F5, loads the list and an open report
// again; the list keeps its rows on screen while it does.
TEST_F(FeedbackScreensTest, TheRefreshKeyLoadsTheListAndAReportAgain)
{
    reply("GET /api/v1/me/feedback", 200, QByteArray(R"({"items":[)") + report("r1") + "]}");
    reply("GET /api/v1/me/feedback/r1", 200, report("r1"));
    // Both views are made first and shown one at a time; neither is to load before it is shown,
    // since each round expects exactly one request.
    FeedbackListView list(*data, {[](const Feedback&) {}, {}});
    FeedbackDetailView detail(*data, QStringLiteral("r1"));
    for (QWidget* view : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&detail)}) {
        const QString path = view == &list ? QStringLiteral("GET /api/v1/me/feedback") : QStringLiteral("GET /api/v1/me/feedback/r1");
        SCOPED_TRACE(path.toStdString());
        view->resize(400, 500);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        // Each view has its own sign that the first load is done: the list's model is idle with
        // one item, the detail's model holds a report.
        const auto loaded = [&] {
            return view == &list ? !list.model().isLoading() && list.model().items().size() == 1
                                 : detail.model().feedback().has_value();
        };
        // Pressing the key before the first load ended could mix the two requests, so the load
        // must be over and counted as one.
        ASSERT_TRUE(waitFor([&] { return requestsTo(path).size() == 1 && loaded(); }));
        QTest::keyClick(view, Qt::Key_F5);
        // Read straight after the key, before any answer can arrive: the row is not cleared while
        // the list loads.
        EXPECT_EQ(list.list()->model()->rowCount(), 1);
        ASSERT_TRUE(waitFor([&] { return requestsTo(path).size() == 2; }));
        // Takes the window away so that the next view can become the active one and get its key.
        view->hide();
    }
}

TEST_F(FeedbackScreensTest, ADetailByLinkThatCannotLoadSaysItIsGone)
{
    reply("GET /api/v1/me/feedback/zz", 404, R"({"error":{"code":"not_found","message":"No"}})");
    FeedbackDetailView view(*data, QStringLiteral("zz"));
    view.show();
    // The label is made when the load has failed, so the test waits for it to exist and not for it
    // to become visible.
    ASSERT_TRUE(waitFor([&] { return view.findChild<QLabel*>(QStringLiteral("feedback.missing")) != nullptr; }));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("feedback.missing"))->text(), L10n::Route::missing());

    // One in hand stays, silently, when its load fails.
    FeedbackDetailModel held(*data, QStringLiteral("zz"), Feedback::fromJson(QJsonDocument::fromJson(report("zz")).object()));
    // Uses the same 404 as above, but this model was given a report at the start: it keeps the
    // report and sets no failure.
    runTask(held.load());
    EXPECT_TRUE(held.feedback());
    EXPECT_FALSE(held.failure());
}

TEST_F(FeedbackScreensTest, RepliesAndScreenshotsOfAReport)
{
    // Two screenshots, f0 and f1, one of them readable, and a reward added through `extra`.
    reply("GET /api/v1/me/feedback/r1", 200, report("r1", 2, R"("reward":{"amount":20,"at":"2026-03-02T09:00:00Z"})"));
    // The report calls this file a JPEG while the answer is a PNG, and the picture is still shown.
    routes.insert("GET /api/v1/me/feedback/r1/files/f0", [](const LoopbackServer::Request&) {
        return Response::text(200, picture("PNG"), "image/png");
    });
    // The request itself succeeds; it is the decoding that fails, and f1 simply gets no image.
    reply("GET /api/v1/me/feedback/r1/files/f1", 200, "garbage");
    reply("POST /api/v1/me/feedback/r1/replies", 403, R"({"error":{"code":"feedback_disabled","message":"Off"}})");
    FeedbackDetailView view(*data, QStringLiteral("r1"));
    view.resize(480, 640);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.model().images().contains("f0"); }));
    EXPECT_FALSE(view.model().images().contains("f1")) << "undecodable bytes keep the placeholder";
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("feedback.detail.reward"))->text(), L10n::Feedback::rewarded("20"));

    // Spaces alone do not make a reply. They stay in the field, which is why the later texts are
    // checked with them and without them.
    QTest::keyClicks(view.replyField(), QStringLiteral("   "));
    EXPECT_FALSE(view.replyButton()->isEnabled());
    QTest::keyClicks(view.replyField(), QStringLiteral("More details"));
    // Ctrl+Return is no key of the reply: only the button sends.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // By now the text could be sent, so it is the key and not an empty reply that keeps the model
    // idle.
    QTest::keyClick(view.replyField(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(view.model().isSending());
    QTest::mouseClick(view.replyButton(), Qt::LeftButton);
    // The button comes back a turn after the model, with the view's rebuild.
    ASSERT_TRUE(waitFor([&] {
        return !view.model().isSending() && view.model().failure() && view.replyButton()->isEnabled();
    }));
    EXPECT_EQ(*view.model().failure(), L10n::Feedback::Errors::disabled());
    // A refused reply stays as it was typed, leading spaces included, ready to be sent again.
    EXPECT_EQ(view.replyField()->toPlainText(), QStringLiteral("   More details"));

    // The report then has "replies" twice, the empty list first and this one after it; the
    // author's label below shows that the later one is read.
    reply("POST /api/v1/me/feedback/r1/replies", 200,
          report("r1", 2, R"("replies":[{"id":"p1","from":"team","text":"Thanks","createdAt":"2026-03-02T10:00:00Z"}])"));
    QTest::mouseClick(view.replyButton(), Qt::LeftButton);
    // The view is rebuilt a turn after its model changes.
    ASSERT_TRUE(waitFor([&] {
        return !view.model().isSending() && !view.model().failure()
            && view.findChild<QLabel*>(QStringLiteral("feedback.reply.author.p1"));
    }));
    // The field is cleared when the reply is accepted, and not when it is sent, as the refusal
    // above shows.
    EXPECT_TRUE(view.replyField()->toPlainText().isEmpty());
    // The last of two posts, and the three leading spaces are gone: the text is trimmed on its way
    // out, not in the field.
    EXPECT_EQ(body(requestsTo("POST /api/v1/me/feedback/r1/replies").last()).value("text").toString(),
              QStringLiteral("More details"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("feedback.reply.author.p1"))->text(), L10n::Feedback::team());
    // The report's and the replies' texts are read, not selected.
    for (const QLabel* label : view.findChildren<QLabel*>())
        EXPECT_FALSE(label->textInteractionFlags() & Qt::TextSelectableByMouse) << label->text().toStdString();
    // Each screenshot is fetched once while the report is open.
    EXPECT_EQ(requestsTo("GET /api/v1/me/feedback/r1/files/f0").size(), 1);
}

TEST_F(FeedbackScreensTest, TheAnalyticsSwitchStoresTheChoice)
{
    // The decision over a keychain in memory.
    QMap<QString, QString> items;
    // Three functions in place of the system's keychain: read, write and remove. They share the
    // map by reference, so it is declared before everything that uses them. A missing key reads as
    // nothing and not as an empty string.
    AnalyticsKeychain keychain{[&](const QString& key, bool) -> std::optional<QString> {
                                   return items.contains(key) ? std::optional<QString>(items.value(key)) : std::nullopt;
                               },
                               [&](const QString& value, const QString& key) { items.insert(key, value); },
                               [&](const QString& key) { items.remove(key); }};
    AnalyticsConsent consent(*defaults, keychain, clock);
    AnalyticsTracker::Config config;
    config.anonId = QStringLiteral("anon");
    // Both are functions and not stored values, so the tracker asks for the current decision and a
    // change of the switch needs no new tracker.
    config.isAllowed = [&] { return consent.isAllowed(); };
    config.mayCollect = [&] { return consent.mayCollect(); };
    AnalyticsTracker tracker(config, clock);
    AppPreferences preferences(*defaults, clock, AppPreferences::Analytics{&tracker, &consent, [] {}});
    AnalyticsSettingsSection section(preferences, {});
    section.show();
    EXPECT_FALSE(section.toggle()->isChecked()) << "off before any choice";
    QTest::mouseClick(section.toggle(), Qt::LeftButton);
    // Compared with a full optional, because the choice has three states: not made, accepted and
    // declined.
    ASSERT_TRUE(waitFor([&] { return preferences.analyticsChoice() == std::optional<bool>(true); }));
    EXPECT_TRUE(consent.isAllowed());
    EXPECT_TRUE(section.toggle()->isChecked());
    // The switch can be used again once the choice is stored, which the second click relies on.
    EXPECT_TRUE(section.toggle()->isEnabled());
    QTest::mouseClick(section.toggle(), Qt::LeftButton);
    // Waits for a stored refusal. The choice not yet made also shows as an unchecked switch, so
    // the switch alone could not tell the two apart.
    ASSERT_TRUE(waitFor([&] { return preferences.analyticsChoice() == std::optional<bool>(false); }));
    EXPECT_FALSE(consent.mayCollect()) << "declined: nothing is collected";
    EXPECT_FALSE(section.toggle()->isChecked());
}

}  // namespace feedback_test
