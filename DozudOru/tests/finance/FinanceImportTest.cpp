/*
 * Checks the import section as a list: its rows follow the service only through loads, its last
 * row brings the next page, undoing asks first, and an upload is measured before it is sent. The
 * scripted service answers from one shared job, which tests move on by hand to play the work done
 * elsewhere. Failures are read as the texts the section shows, and the closing tests call the text
 * functions directly.
 */
#include "DozudOru/finance/FinanceImportSection.h"
#include "DozudOru/finance/FinanceImportText.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "DozudOru/tests/finance/FinanceImportFake.h"
#include "l10n/generated/Finance.h"
#include "api/client/APIError.h"
#include "design-system/ZazorButtonRole.h"
#include "testing/LanguageScope.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QUrlQuery>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>

namespace finance_import_test {

using namespace app_data_fixture;
namespace f = finance_fixtures;
namespace fake = finance_import_fake;

class FinanceImport : public AppDataAccountTest {
protected:
    std::shared_ptr<fake::Job> job = std::make_shared<fake::Job>();

    void SetUp() override
    {
        // The base set-up and the scripted answers come before the load, which already asks for
        // them.
        AppDataAccountTest::SetUp();
        f::answerLoad(service);
        fake::install(service, job);
        runTask(data->finance().load());
        settle();
    }
    static QString text(QWidget& root, const QString& name)
    {
        auto* label = root.findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
};

// The section does not poll: an import's row moves on only when a later
// load brings a newer copy, and the section never asks for a step itself.
TEST_F(FinanceImport, AJobsRowChangesOnlyWithALoad)
{
    for (const auto end : {fake::Job::End::done, fake::Job::End::failed}) {
        SCOPED_TRACE(end == fake::Job::End::done ? "done" : "failed");
        *job = fake::Job();
        job->end = end;
        FinanceImportSection section(*data);
        settle();
        ASSERT_EQ(section.imports().size(), 1);
        // The caption's first part is cut off and the rest kept, inner separators included; that
        // is why a finished row can still read as two parts, the saved count and the count to
        // review.
        const auto progress = [&] { return text(section, "finance.import.caption.0").section(QStringLiteral(" · "), 1); };
        EXPECT_EQ(progress(), u"In progress: 0 of 30");
        // The service runs it a step on; the row waits for the next load.
        job->advance();
        job->advance();
        settle();
        EXPECT_EQ(progress(), u"In progress: 0 of 30");
        runTask(section.load());
        EXPECT_EQ(progress(), u"In progress: 10 of 30");
        // The first two advances brought the job to 10 of 30, and these two bring it to its end.
        // They are not requests, so the zero runs checked below would show any step asked for by
        // the section.
        job->advance();
        job->advance();
        runTask(section.load());
        if (end == fake::Job::End::done)
            EXPECT_EQ(text(section, "finance.import.caption.0").section(QStringLiteral(" · "), 1, -1), u"Saved 30 · To review: 2");
        else
            EXPECT_EQ(progress(), u"Failed");
        EXPECT_EQ(job->runs, 0);
    }
}

// The last import asks for the next page once it is drawn within the
// scroll area that holds the section.
TEST_F(FinanceImport, TheLastImportInViewAsksForTheNextPage)
{
    // Counts only requests for the second page, told by cursor n2, so the section's own first
    // loads do not disturb the number.
    const auto paged = [&] {
        return std::count_if(service.requests.cbegin(), service.requests.cend(), [](const ZazorClient::Request& request) {
            return request.url.path().endsWith(u"/finance/imports")
                   && QUrlQuery(request.url).queryItemValue(QStringLiteral("cursor")) == u"n2";
        });
    };
    service.routes.insert(QStringLiteral("GET /api/v1/finance/imports"), [this](const ZazorClient::Request& request) {
        // The second page is the same job under another id and carries no further cursor, so the
        // list ends at two rows.
        if (QUrlQuery(request.url).hasQueryItem(QStringLiteral("cursor")))
            return ZazorClient::Response{200, f::pageJson({job->json().replace("im1", "im2")})};
        return ZazorClient::Response{200, f::pageJson({job->json()}, "n2")};
    });
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    auto* section = new FinanceImportSection(*data);
    scroll.setWidget(section);
    settle();
    ASSERT_EQ(section->imports().size(), 1);
    // The section is loaded but not yet on screen, so its last row has not been drawn and no
    // second page was asked for.
    EXPECT_EQ(paged(), 0);
    scroll.resize(480, 800);
    scroll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll, eventWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->imports().size() == 2; }, eventWaitMs));
    EXPECT_EQ(paged(), 1);
    EXPECT_TRUE(section->findChild<QWidget*>("finance.import.row.im2"));
}

// Return in the undo question keeps the import: Cancel is its default.
TEST_F(FinanceImport, ReturnInTheUndoQuestionKeepsTheImport)
{
    FinanceImportSection section(*data);
    settle();
    ASSERT_EQ(section.imports().size(), 1);
    QString defaultText;
    // Queued before the question opens, because askCancel does not return until the box is
    // answered. The timer fires while the box is the active modal window. Without a box the text
    // stays empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    section.askCancel(section.imports()[0]);
    settle();
    EXPECT_EQ(defaultText, L10n::Finance::Form::cancel());
    EXPECT_EQ(service.count("POST /api/v1/finance/imports/im1/cancel"), 0);
}

TEST_F(FinanceImport, UndoAsksFirstAndShowsTheCancelledJob)
{
    FinanceImportSection section(*data);
    settle();
    job->advance();
    runTask(section.load());
    // A borderless action in the danger colour, not a filled red button.
    const auto* undo = section.findChild<QPushButton*>("finance.import.cancel.0");
    ASSERT_TRUE(undo);
    EXPECT_EQ(ZazorButtonRoles::of(undo), ZazorButtonRole::plainDestructive);
    // The second argument stands in for the user's answer, so no box opens: false sends nothing,
    // true sends one cancel request and then reads the finances once more.
    section.askCancel(section.imports()[0], false);
    settle();
    EXPECT_EQ(service.count("POST /api/v1/finance/imports/im1/cancel"), 0);
    const int loads = service.count("GET /api/v1/finance");
    section.askCancel(section.imports()[0], true);
    settle();
    EXPECT_EQ(service.count("POST /api/v1/finance/imports/im1/cancel"), 1);
    EXPECT_EQ(text(section, "finance.import.caption.0").section(QStringLiteral(" · "), 1), u"Undone");
    EXPECT_FALSE(section.findChild<QPushButton*>("finance.import.cancel.0"));
    EXPECT_EQ(service.count("GET /api/v1/finance"), loads + 1);
}

// The limit is inclusive: a file of exactly maxFileBytes is sent, and one byte more is refused
// without a request. A file that cannot be found gets the same text as one in the wrong format.
TEST_F(FinanceImport, AStatementIsMeasuredBeforeItIsReadAndTheServicesCodesAreNamed)
{
    TempDir dir;
    dir.writeFile("exact.csv", QByteArray(FinanceImportSection::maxFileBytes, 'a'));
    dir.writeFile("large.csv", QByteArray(FinanceImportSection::maxFileBytes + 1, 'a'));
    FinanceImportSection section(*data);
    settle();

    runTask(section.upload(dir.filePath("large.csv")));
    EXPECT_EQ(section.failure(), u"File is over 5 MB");
    EXPECT_EQ(service.count("POST /api/v1/finance/imports"), 0);
    runTask(section.upload(dir.filePath("missing.csv")));
    EXPECT_EQ(section.failure(), u"This doesn’t look like a Monefy export");

    // A statement that passes goes to the service, whose preview opens.
    runTask(section.upload(dir.filePath("exact.csv")));
    EXPECT_EQ(service.count("POST /api/v1/finance/imports"), 1);
    ASSERT_TRUE(section.sheet());
    EXPECT_EQ(section.sheet()->id(), u"preview-im1");
    section.setSheet(std::nullopt);

    // From here the refusal comes from the service: the same file passes the local check, the
    // request count rises to 2, and the error's code picks the text.
    job->uploadError = QStringLiteral("import_format");
    runTask(section.upload(dir.filePath("exact.csv")));
    EXPECT_EQ(service.count("POST /api/v1/finance/imports"), 2);
    EXPECT_EQ(section.failure(), u"This doesn’t look like a Monefy export");
    job->uploadError = QStringLiteral("import_too_large");
    runTask(section.upload(dir.filePath("exact.csv")));
    EXPECT_EQ(section.failure(), u"File is over 5 MB");

    const auto message = [](ZazorClient::APIError error) {
        return FinanceImportText::message(std::make_exception_ptr(error));
    };
    EXPECT_EQ(message({409, "conflict", "x"}), u"Changed on another device — refresh");
    // The code outweighs the status: a 500 with import_format still names the format and not a
    // general failure.
    EXPECT_EQ(message({500, "import_format", "x"}), u"This doesn’t look like a Monefy export");
}

// A statement's day reads as the interface language arranges day, short
// month and year, the same day in every time zone.
TEST(FinanceImportText, ADayInTheLanguagesOwnOrder)
{
    const struct {
        const char* language;
        const char* day;
    } cases[] = {{"en", "Mar 5, 2026"}, {"ru", "5 мар. 2026 г."}, {"kk", "2026 ж. 5 нау."}};
    for (const auto& c : cases) {
        // Made anew in each pass, so that each language holds for its own case only.
        const LanguageScope language(QString::fromLatin1(c.language));
        EXPECT_EQ(FinanceImportText::day(QStringLiteral("2026-03-05")), QString::fromUtf8(c.day)) << c.language;
    }
    // Text that is no date, or no value at all, gives an empty string and not an error.
    EXPECT_EQ(FinanceImportText::day(QStringLiteral("March")), QString());
    EXPECT_EQ(FinanceImportText::day(std::nullopt), QString());
}

}  // namespace finance_import_test
