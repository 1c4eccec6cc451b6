/*
 * Runs the preview and review sheets of a statement import against a scripted service and a clock
 * that a test moves by hand. An upload through the section opens the preview; its start sends the
 * decisions, and from then on the passing pauses make it ask for run steps until the job stops.
 * The scripted routes and the assertions share one job object, so a test sets it up before a start
 * and reads its counters after. The review tests put their own pages on the operations route and
 * decide on the rows.
 */
#include "DozudOru/finance/FinanceImportPreviewSheet.h"
#include "DozudOru/finance/FinanceImportReviewSheet.h"
#include "DozudOru/finance/FinanceImportSection.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "DozudOru/tests/finance/FinanceImportFake.h"
#include "design-system/ui/SheetHost.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QLabel>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

namespace finance_import_sheets_test {

using namespace app_data_fixture;
namespace f = finance_fixtures;
namespace fake = finance_import_fake;
using Components::Schemas::FinanceImportStatus;

// The job pointer is handed to the scripted routes, so a test changes the service's behaviour by
// writing through it and reads back what was asked. The finances are loaded once before a test
// body runs, so counts of that request are compared with a number taken in the test, not with
// zero.
class FinanceImportSheets : public AppDataAccountTest {
protected:
    std::shared_ptr<fake::Job> job = std::make_shared<fake::Job>();
    TempDir dir;

    void SetUp() override
    {
        AppDataAccountTest::SetUp();
        f::answerLoad(service);
        fake::install(service, job);
        runTask(data->finance().load());
        settle();
        // A header without records is enough: the fake answers the upload with its own job, so the
        // 30 records seen later do not come from this file.
        dir.writeFile("Monefy.Data.csv", "date,account,category,amount\n");
    }
    static QString text(QWidget& root, const QString& name)
    {
        auto* label = root.findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Null when no dialog is up or the dialog holds another sheet, so the result is checked before
    // use.
    template <class Sheet> static Sheet* shown(SheetHost& host)
    {
        return host.dialog() ? host.dialog()->findChild<Sheet*>() : nullptr;
    }
    // Uploads the statement through the section and gives its preview.
    FinanceImportPreviewSheet* upload(FinanceImportSection& section)
    {
        runTask(section.upload(dir.filePath("Monefy.Data.csv")));
        settle();
        auto* preview = shown<FinanceImportPreviewSheet>(section.sheetHost());
        if (preview)
            preview->prepare();
        return preview;
    }
    // Lets the sheet's pause before a step pass, `count` times.
    void steps(int count)
    {
        // The settle after each pause lets the released step be answered and the next pause begin.
        // One advance by the whole time could pass only the pause already waiting.
        for (int i = 0; i < count; ++i) {
            clock.advance(FinanceImportPreviewSheet::stepPause);
            settle();
        }
    }
};

// The three ends share one course: the start leaves the job running at 0 of 30, each run step adds
// 10, and the third step stops it.
TEST_F(FinanceImportSheets, AnUploadedStatementIsAppliedAndDrivenToItsEnd)
{
    struct Case {
        fake::Job::End end;
        const char* title;
    };
    for (const Case& c : {Case{fake::Job::End::done, "Done"}, Case{fake::Job::End::failed, "Failed"},
                          Case{fake::Job::End::cancelled, "Undone"}}) {
        SCOPED_TRACE(c.title);
        *job = fake::Job();
        // Set after the reset above, which writes a fresh job into the object the routes already
        // hold. A new pointer in its place would leave them answering from the old one.
        job->end = c.end;
        FinanceImportSection section(*data);
        settle();
        FinanceImportPreviewSheet* preview = upload(section);
        ASSERT_TRUE(preview);
        runTask(preview->start());
        ASSERT_TRUE(preview->job());
        EXPECT_EQ(preview->job()->status, FinanceImportStatus::running);
        EXPECT_EQ(text(*preview, "finance.import.progressText"), u"Saving: 0 of 30");
        const int loads = service.count("GET /api/v1/finance");
        steps(1);
        EXPECT_EQ(text(*preview, "finance.import.progressText"), u"Saving: 10 of 30");
        // Five pauses in all against three steps of work: 10, 20, 30. The last two pauses must
        // send nothing, which the count of 3 runs shows.
        steps(4);
        EXPECT_EQ(job->runs, 3);
        EXPECT_FALSE(preview->following());
        EXPECT_EQ(text(*preview, "finance.import.outcome"), QString::fromLatin1(c.title));
        // The finances are read once, when the job stopped.
        EXPECT_EQ(service.count("GET /api/v1/finance"), loads + 1);
        auto* review = preview->findChild<QPushButton*>("finance.import.toReview");
        ASSERT_TRUE(review);
        // The button is there for each end and hidden unless the import is done, so the check is
        // on hiding and not on a missing widget.
        EXPECT_EQ(!review->isHidden(), c.end == fake::Job::End::done);
        if (c.end != fake::Job::End::done)
            continue;
        // The review of the import's records takes the preview's place.
        EXPECT_EQ(review->text(), u"Review 2");
        review->click();
        settle();
        EXPECT_EQ(section.sheetHost().identity(), u"review-im1");
        auto* sheet = shown<FinanceImportReviewSheet>(section.sheetHost());
        ASSERT_TRUE(sheet);
        runTask(sheet->load());
        const QUrlQuery query(service.requests.last().url);
        EXPECT_EQ(query.queryItemValue("importId"), u"im1");
        EXPECT_EQ(query.queryItemValue("needsReview"), u"true");
    }
}

// The choices carry prefixed ids: acc:a2 arrives in the request as account id a2, and cat:c1 as
// categoryId c1. The first start is refused with 422, and the second sends the same choices
// without their being made again.
TEST_F(FinanceImportSheets, TheDecisionsGoIntoTheApplyRequestAndAFailedStartKeepsThem)
{
    FinanceImportSection section(*data);
    settle();
    FinanceImportPreviewSheet* preview = upload(section);
    ASSERT_TRUE(preview);
    // Prepared from the suggestions: every hint on, one category to review.
    EXPECT_EQ(preview->hints().size(), 2);
    EXPECT_EQ(text(*preview, "finance.import.status"), u"To review: 5");
    auto* kind = preview->findChild<QWidget*>("finance.import.kind.fa2");
    ASSERT_TRUE(kind);
    // A kind is asked for only where an account is to be created, so fa1 hides its chooser and fa2
    // loses its own once it is mapped to a2. isVisibleTo answers as if the preview itself were
    // shown.
    EXPECT_FALSE(preview->findChild<QWidget*>("finance.import.account.fa1")->findChild<QWidget*>("finance.import.kind.fa1")->isVisibleTo(preview));
    // The new account becomes an existing one; the cafe goes to Food and out
    // of review; parking is switched off; the tag is dropped.
    preview->chooseAccount("fa2", "acc:a2");
    preview->chooseTarget("k2", "cat:c1");
    preview->toggleReview("k2");
    preview->removeTag("k2");
    preview->setHint(Components::Schemas::FinanceImportHintKey::parking, false);
    EXPECT_EQ(text(*preview, "finance.import.status"), u"To review: 0");
    EXPECT_FALSE(kind->isVisibleTo(preview));

    service.answer("POST /api/v1/finance/imports/im1/apply", 422,
                   R"({"error":{"code":"import_format","message":"no"}})");
    runTask(preview->start());
    EXPECT_FALSE(preview->busy());
    EXPECT_FALSE(preview->job());
    EXPECT_EQ(text(*preview, "finance.import.failure"), u"This doesn’t look like a Monefy export");
    // The refusal replaced the fake's apply route, so the working one is put back over the same
    // job. The refused request never reached the fake, hence one entry in applied after two
    // starts.
    fake::install(service, job);
    runTask(preview->start());
    ASSERT_EQ(job->applied.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(job->applied.first()).object();
    // Two hints were on and parking was switched off, so fuel remains. The entries for fa2 and k2
    // stand second in their lists, hence index 1.
    EXPECT_EQ(body["hints"].toArray(), QJsonArray({"fuel"}));
    EXPECT_EQ(body["accounts"].toArray()[1].toObject()["id"], "a2");
    const QJsonObject cafe = body["categories"].toArray()[1].toObject();
    EXPECT_EQ(cafe["categoryId"], "c1");
    EXPECT_EQ(cafe["review"], false);
    // A removed tag is left out of the body altogether, not sent as an empty text.
    EXPECT_FALSE(cafe.contains("tag"));
}

// A running import holds its sheet: no Close, and neither Escape nor the
// window's close button take it away until the import stops.
TEST_F(FinanceImportSheets, ARunningImportKeepsItsSheetUntilItStops)
{
    FinanceImportSection section(*data);
    settle();
    FinanceImportPreviewSheet* preview = upload(section);
    ASSERT_TRUE(preview);
    auto* close = preview->findChild<QPushButton*>("finance.import.dismiss");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->isHidden()) << "the preview can be closed";
    runTask(preview->start());
    steps(1);
    ASSERT_EQ(preview->job()->status, FinanceImportStatus::running);
    EXPECT_TRUE(close->isHidden());
    QDialog* dialog = section.sheetHost().dialog();
    ASSERT_TRUE(dialog);
    // The ways out are tried in turn: the host's dismiss, which reports its refusal, then Escape,
    // then the dialog's own close. The host is asked for its dialog again after the settle,
    // because the pointer from before would not show whether the sheet is still up.
    EXPECT_FALSE(SheetHost::dismissSheet(preview));
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    settle();
    ASSERT_TRUE(section.sheetHost().dialog());
    EXPECT_TRUE(section.sheetHost().dialog()->isVisible());
    steps(4);
    EXPECT_EQ(text(*preview, "finance.import.outcome"), u"Done");
    EXPECT_FALSE(close->isHidden());
    EXPECT_TRUE(SheetHost::dismissSheet(preview));
}

// While the start is asked for, Escape and the window's close button leave
// the sheet up, but its Close takes it away; the answer that comes after
// still starts the import.
TEST_F(FinanceImportSheets, AStartInFlightTurnsAwayEscapeButNotClose)
{
    FinanceImportSection section(*data);
    settle();
    // Closing the sheet below can destroy the preview while its start still waits; a QPointer
    // turns null then, where a raw pointer would dangle.
    QPointer<FinanceImportPreviewSheet> preview = upload(section);
    ASSERT_TRUE(preview);
    const QString apply = QStringLiteral("POST /api/v1/finance/imports/im1/apply");
    service.held.insert(apply, SharedOutcome<bool>());
    // The task is kept and not awaited here: it waits for an answer that the test itself gives
    // further down, after the sheet is gone.
    QCoro::Task<> starting = preview->start();
    settle();
    ASSERT_TRUE(preview->busy());
    QDialog* dialog = section.sheetHost().dialog();
    ASSERT_TRUE(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    settle();
    ASSERT_TRUE(section.sheetHost().dialog());
    EXPECT_TRUE(section.sheetHost().dialog()->isVisible());

    auto* close = preview->findChild<QPushButton*>("finance.import.dismiss");
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->isEnabled());
    QTest::mouseClick(close, Qt::LeftButton);
    settle();
    EXPECT_FALSE(section.sheetHost().dialog());
    service.held.take(apply).resolve(true);
    runTask(std::move(starting));
    steps(3);
    EXPECT_EQ(job->applied.size(), 1);
    // The import the service started goes on to its end behind the sheet.
    EXPECT_GT(job->runs, 0);
}

// The preview drives its import; the section only lists it. Taken from the
// screen while it runs, the import is left as the service holds it: its row
// changes when a load brings a newer copy, and nothing asks for a step.
TEST_F(FinanceImportSheets, TakenFromTheScreenWhileItRunsTheImportIsOnlyListedBySection)
{
    FinanceImportSection section(*data);
    settle();
    FinanceImportPreviewSheet* preview = upload(section);
    ASSERT_TRUE(preview);
    runTask(preview->start());
    // One step leaves the job at 10 of 30. The two advance() calls below do the remaining 20 on
    // the service's side and do not count as runs, so runs stays at 1 to the end.
    steps(1);
    ASSERT_EQ(job->runs, 1);
    section.setSheet(std::nullopt);
    settle();
    EXPECT_FALSE(section.sheet());
    runTask(section.load());
    ASSERT_EQ(section.imports().size(), 1);
    EXPECT_EQ(section.imports()[0].status, FinanceImportStatus::running);
    steps(5);
    EXPECT_EQ(job->runs, 1);
    // The service finishes it on its own; the next load shows the outcome.
    job->advance();
    job->advance();
    settle();
    EXPECT_EQ(section.imports()[0].status, FinanceImportStatus::running);
    runTask(section.load());
    EXPECT_EQ(section.imports()[0].status, FinanceImportStatus::done);
    EXPECT_EQ(text(section, "finance.import.caption.0").section(QStringLiteral(" · "), 1, -1), u"Saved 30 · To review: 2");
    EXPECT_TRUE(section.findChild<QPushButton*>("finance.import.toReview.0"));
    EXPECT_EQ(job->runs, 1);
}

// Against a slow service the preview has one run step in flight at a time:
// its pauses while a step waits send nothing more.
TEST_F(FinanceImportSheets, OneRunStepIsInFlightPerImport)
{
    const QString run = QStringLiteral("POST /api/v1/finance/imports/im1/run");
    FinanceImportSection section(*data);
    settle();
    FinanceImportPreviewSheet* preview = upload(section);
    ASSERT_TRUE(preview);
    runTask(preview->start());
    // Copies of an outcome share one state, so resolving this one opens the copy put into held.
    SharedOutcome<bool> slow;
    service.held.insert(run, slow);
    steps(4);
    EXPECT_EQ(service.count(run), 1);
    service.held.remove(run);
    slow.resolve(true);
    settle();
    EXPECT_EQ(job->runs, 1);
    EXPECT_EQ(preview->job()->processed, 10);
    steps(1);
    EXPECT_EQ(service.count(run), 2);
    EXPECT_EQ(preview->job()->processed, 20);
}

TEST_F(FinanceImportSheets, ASecondStartWhileOneRunsSendsNothing)
{
    FinanceImportSection section(*data);
    settle();
    FinanceImportPreviewSheet* preview = upload(section);
    ASSERT_TRUE(preview);
    // The gate holds the first start's request, so the preview is still busy when the second start
    // is made; that one has to return without a request of its own.
    service.gate = SharedOutcome<bool>();
    auto first = preview->start();
    auto second = preview->start();
    settle();
    EXPECT_TRUE(preview->busy());
    EXPECT_FALSE(preview->findChild<QPushButton*>("finance.import.start")->isEnabled());
    // Copied out before it is cleared: the waiting request is let go through the copy, while
    // requests made after that meet no gate.
    SharedOutcome<bool> gate = *service.gate;
    service.gate.reset();
    gate.resolve(true);
    settle();
    EXPECT_EQ(job->applied.size(), 1);
    EXPECT_FALSE(preview->busy());
}

// The answer to the apply can already be a job that does not run. With done or draft the sheet
// follows nothing: three pauses send no run step, yet the finances are read once, as after a
// driven import. A draft shows its progress, 0 of 30, where the outcome stands.
TEST_F(FinanceImportSheets, AnApplyThatAlreadyStoppedIsNotDriven)
{
    for (const char* status : {"done", "draft"}) {
        SCOPED_TRACE(status);
        FinanceImportSection section(*data);
        settle();
        FinanceImportPreviewSheet* preview = upload(section);
        ASSERT_TRUE(preview);
        fake::Job stopped;
        stopped.status = QString::fromLatin1(status);
        service.answer("POST /api/v1/finance/imports/im1/apply", 200, stopped.json());
        const int loads = service.count("GET /api/v1/finance");
        runTask(preview->start());
        steps(3);
        EXPECT_EQ(job->runs, 0);
        EXPECT_EQ(service.count("GET /api/v1/finance"), loads + 1);
        EXPECT_EQ(text(*preview, "finance.import.outcome"),
                  stopped.status == u"done" ? QStringLiteral("Done") : QStringLiteral("In progress: 0 of 30"));
        section.setSheet(std::nullopt);
        settle();
    }
}

class FinanceReviewSheet : public FinanceImportSheets {
protected:
    // Edits the shared operation text. The review flag is turned on by replacing its exact
    // spelling, so if that text were written differently the flag would silently stay as it was.
    // duplicateOf goes in before the closing brace: an operation o3 that repeats o9 ends with that
    // field.
    static QByteArray operation(const char* id, const char* duplicateOf = nullptr)
    {
        QByteArray json = f::operationJson(id, "expense", "5000");
        json.replace(R"("needsReview":false)", R"("needsReview":true)");
        if (duplicateOf)
            json.insert(json.size() - 1, QByteArray(R"(,"duplicateOf":")") + duplicateOf + "\"");
        return json;
    }
};

// The sheet's last row asks for the next page once it is drawn within the
// sheet's list.
TEST_F(FinanceReviewSheet, TheLastRowInViewAsksForTheNextPage)
{
    service.routes.insert("GET /api/v1/finance/operations", [](const ZazorClient::Request& request) {
        const bool next = QUrlQuery(request.url).queryItemValue("cursor") == u"c2";
        return ZazorClient::Response{200, next ? f::pageJson({operation("o4")})
                                               : f::pageJson({operation("o1"), operation("o2")}, "c2")};
    });
    FinanceImportReviewSheet sheet(*data, std::nullopt);
    runTask(sheet.load());
    // Two rows while the sheet is not yet on screen. Nothing below calls loadMore, so the third
    // row can come only from the drawing of the last one.
    ASSERT_EQ(sheet.items().size(), 2);
    sheet.resize(560, 700);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet, eventWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.items().size() == 3; }, eventWaitMs));
    EXPECT_EQ(QUrlQuery(service.requests.last().url).queryItemValue("cursor"), u"c2");
    EXPECT_EQ(sheet.items()[2].id, u"o4");
}

TEST_F(FinanceReviewSheet, DecisionsLeaveOrReplaceTheirRowAndPagesNeverRepeatOne)
{
    service.routes.insert("GET /api/v1/finance/operations", [](const ZazorClient::Request& request) {
        const bool next = QUrlQuery(request.url).hasQueryItem("cursor");
        return ZazorClient::Response{
            200, next ? f::pageJson({operation("o2"), operation("o4")}) :
                        f::pageJson({operation("o1"), operation("o2"), operation("o3", "o9")}, "c2")};
    });
    FinanceImportReviewSheet sheet(*data, std::nullopt);
    runTask(sheet.load());
    const QUrlQuery first(service.requests.last().url);
    EXPECT_FALSE(first.hasQueryItem("importId"));
    EXPECT_EQ(first.queryItemValue("limit"), u"30");
    ASSERT_EQ(sheet.items().size(), 3);
    runTask(sheet.loadMore());
    ASSERT_EQ(sheet.items().size(), 4);
    EXPECT_EQ(sheet.items()[3].id, u"o4");
    // The suspected duplicate offers the decision instead of "Correct".
    EXPECT_FALSE(sheet.findChild<QPushButton*>("finance.review.ok.2"));
    EXPECT_TRUE(sheet.findChild<QPushButton*>("finance.review.same"));

    service.answer("PATCH /api/v1/finance/operations/o1", 200, operation("o1"));
    runTask(sheet.markReviewed(sheet.items()[0]));
    EXPECT_EQ(QJsonDocument::fromJson(service.requests.last().body.value_or(QByteArray())).object(),
              QJsonObject({{"expectedVersion", 2}, {"needsReview", false}}));
    ASSERT_EQ(sheet.items().size(), 3);
    EXPECT_EQ(sheet.items()[0].id, u"o2");
    // One answer serves both calls below, so the decision alone tells them apart: false puts the
    // answered copy in the row's place, true takes the row away.
    service.answer("POST /api/v1/finance/operations/o3/duplicate", 200, operation("o3"));
    runTask(sheet.resolveDuplicate(sheet.items()[1], false));
    ASSERT_EQ(sheet.items().size(), 3);
    EXPECT_FALSE(sheet.items()[1].duplicateOf);
    EXPECT_TRUE(sheet.findChild<QPushButton*>("finance.review.ok.1"));
    runTask(sheet.resolveDuplicate(sheet.items()[1], true));
    EXPECT_EQ(sheet.items().size(), 2);

    // A conflict keeps the row and says so; the next good page clears it.
    service.answer("PATCH /api/v1/finance/operations/o2", 409, R"({"error":{"code":"conflict","message":"x"}})");
    runTask(sheet.markReviewed(sheet.items()[0]));
    EXPECT_EQ(sheet.items().size(), 2);
    EXPECT_EQ(text(sheet, "finance.review.failure"), u"Changed on another device — refresh");
    runTask(sheet.load());
    EXPECT_FALSE(sheet.failure());
}

// A failed first page leaves no rows, so the failure and the empty text stand together. A good
// page clears the failure even when it brings nothing.
TEST_F(FinanceReviewSheet, AnEmptyOrFailedFirstPageSaysSo)
{
    FinanceImportReviewSheet sheet(*data, QStringLiteral("im1"));
    EXPECT_TRUE(sheet.findChild<QWidget*>("finance.review.loading"));
    service.answer("GET /api/v1/finance/operations", 500, "{}");
    runTask(sheet.load());
    EXPECT_EQ(text(sheet, "finance.review.failure"), u"Not saved — try again");
    EXPECT_EQ(text(sheet, "finance.review.empty"), u"All reviewed");
    service.answer("GET /api/v1/finance/operations", 200, f::pageJson({}));
    runTask(sheet.load());
    EXPECT_FALSE(sheet.findChild<QLabel*>("finance.review.failure"));
    // Without a connection a record can still be opened, not decided.
    service.answer("GET /api/v1/finance/operations", 200, f::pageJson({operation("o1")}));
    runTask(sheet.load());
    network->report(false);
    settle();
    EXPECT_FALSE(sheet.findChild<QPushButton*>("finance.review.ok.0")->isEnabled());
    sheet.open(sheet.items()[0]);
    EXPECT_EQ(sheet.formHost().identity(), u"op-o1");
    const int pages = service.count("GET /api/v1/finance/operations");
    // The record may have been changed in its form, so closing the form asks for the list again:
    // one request more than before.
    ASSERT_TRUE(SheetHost::dismissSheet(sheet.formHost().dialog()->findChild<QWidget*>("finance.form")));
    settle();
    EXPECT_EQ(service.count("GET /api/v1/finance/operations"), pages + 1);
}

}  // namespace finance_import_sheets_test
