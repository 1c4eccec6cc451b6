/*
 * Drives the calendar copy button and its editor sheet as a user would, finding their child
 * widgets by object name and clicking them. Picking a desktop choice on the button selects an
 * event and opens an editor, while a Google choice opens a link in the browser. The editor writes
 * either to a calendar database or, when access to that is not given, to a calendar file. The
 * tests hand it databases and a file collector they control, then count what arrived and how often
 * the sheet reported that it finished.
 */
#include "DozudOru/booking/pages/BookingLinks.h"
#include "DozudOru/booking/setup/CalendarCopyButton.h"
#include "DozudOru/booking/setup/CalendarCopyEditor.h"
#include "DozudOru/tests/BrowserSpy.h"
#include "DozudOru/tests/booking/HeldCalendarDatabase.h"

#include "l10n/engine/L10n.h"
#include "l10n/engine/Formatter.h"
#include "platform/calendars/CalendarFileExport.h"
#include "testing/InMemoryCalendarDatabase.h"
#include "testing/RunTask.h"

#include <QtGui/QDesktopServices>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace calendar_copy_test {

// Every event falls on 4 May 2026, local time. A timed one lasts 1800 seconds, so 09:00 ends at
// 09:30; an all-day one ends at the same clock time on 5 May. Equal arguments give equal results,
// so tests rebuild an event to get its expected values.
CalendarCopy event(const QString& id, QTime start, bool allDay = false)
{
    const QDateTime at(QDate(2026, 5, 4), start, Qt::LocalTime);
    return {id, "Dentist, room 4", at, allDay ? at.addDays(1) : at.addSecs(1800), allDay};
}

// Collects what would have gone out as calendar files.
struct CollectedFiles final : CalendarFileExport {
    void exportEvent(const CalendarDatabase::NewEvent& event) override
    {
        // Both failures throw before the append, so the list holds successful exports only. With
        // both flags set, this one wins.
        if (fails)
            throw std::runtime_error("disk full");
        if (unopened)
            throw Unopened("Nothing opens calendar files");
        exported.append(event);
    }
    QList<CalendarDatabase::NewEvent> exported;
    bool fails = false;
    bool unopened = false;
};

class CalendarCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language and default locale differ on purpose. A British locale would write 04/05/2026
        // and 09:00, so the expected 5/4/2026 and 9:00 AM can only come from the interface
        // language.
        L10n::configure(QStringLiteral("en"), {});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Other tests leave the booking links' opener refusing: the Google
        // link goes to the desktop (the browser spy) here.
        BookingLinks::setOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    }
    // Only the locale is put back. A language changed inside a test does not reach the next one
    // here, because SetUp configures it again.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// Keeps the buttons that pick a calendar and drops those with another role, such as Cancel. The
// box's order is kept, and callers compare against it.
QStringList choiceTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::ActionRole)
            texts.append(button->text());
    }
    return texts;
}

TEST_F(CalendarCopyTest, ChoicesNameTheirEventOnlyWhenThereAreSeveral)
{
    CalendarCopyButton none;
    EXPECT_TRUE(none.isHidden()) << "nothing to copy, nothing drawn";

    QWidget window;
    // The window owns both buttons, so they are never deleted by hand.
    auto* one = new CalendarCopyButton({event("a", QTime(9, 0))}, &window);
    auto* two = new CalendarCopyButton({event("a", QTime(9, 0)), event("b", QTime(14, 30))}, &window);
    window.show();

    one->findChild<QPushButton*>("calendarCopy.button")->click();
    ASSERT_TRUE(one->choices());
    EXPECT_EQ(choiceTexts(one->choices()), QStringList({"Desktop calendars", "Google Calendar"}));
    EXPECT_EQ(one->choices()->informativeText(), L10n::string("calendar.copy.hint"));
    // The box must stay open with nothing selected, so a stray Return cannot choose a calendar for
    // the user.
    QTest::keyClick(one->choices(), Qt::Key_Return);
    EXPECT_TRUE(one->showsChoices()) << "Return picks no calendar";
    EXPECT_FALSE(one->selected());
    one->choices()->findChild<QPushButton*>("calendarCopy.cancel")->click();
    EXPECT_FALSE(one->showsChoices());

    two->setShowsChoices(true);
    // Times are written in the interface language, not as the desktop's
    // locale (nor the program's default one) would write them.
    const L10n::Formatter dates;
    const QString nine = dates.time(QTime(9, 0));
    const QString half = dates.time(QTime(14, 30));
    // Each event contributes its desktop choice and then its Google one, event by event. Both
    // events share a title, so the time is what tells them apart.
    EXPECT_EQ(choiceTexts(two->choices()),
              QStringList({"Desktop calendars · " + nine, "Google Calendar · " + nine, "Desktop calendars · " + half,
                           "Google Calendar · " + half}));

    BrowserSpy browser;
    // The number in the object name is the event's index from zero: 1 is event b at 14:30, which
    // the opened address confirms.
    two->choices()->findChild<QPushButton*>("calendarCopy.google.1")->click();
    EXPECT_FALSE(two->showsChoices());
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], event("b", QTime(14, 30)).googleURL(Calendar::current()));

    InMemoryCalendarDatabase database;
    CollectedFiles files;
    // The targets are set before a desktop choice is picked, as the editor opened by that choice
    // works with them.
    two->setTargets({&database, &files});
    two->setShowsChoices(true);
    two->choices()->findChild<QPushButton*>("calendarCopy.device.0")->click();
    ASSERT_TRUE(two->selected());
    EXPECT_EQ(two->selected()->id, QString("a"));
    auto* editor = window.findChild<CalendarCopyEditor*>();
    ASSERT_TRUE(editor);
    // The copy's start in the interface language's numeric date and short
    // time.
    EXPECT_EQ(editor->findChild<QLabel*>("calendarCopy.start")->text(), QStringLiteral("5/4/2026, 9:00 AM"));
    // An all-day event still shows its start time, here midnight. The temporary editor lives until
    // the whole expression ends, so its label can still be read.
    EXPECT_EQ(CalendarCopyEditor(event("c", QTime(0, 0), true), {&database, &files})
                  .findChild<QLabel*>("calendarCopy.start")
                  ->text(),
              QStringLiteral("5/4/2026, 12:00 AM"));
    editor->findChild<QPushButton*>("calendarCopy.done")->click();
    EXPECT_FALSE(two->selected()) << "Done closes the sheet without saving";
}

// A Russian interface on an English desktop reads the copy's times in
// Russian forms, and the sheet's two buttons stand one under the other.
TEST_F(CalendarCopyTest, TimesFollowTheInterfaceLanguage)
{
    // Switched before any widget is built, while the default locale stays British. The time 09:00
    // reads alike in both; the dots in 04.05.2026 show that the Russian form was used.
    L10n::configure(QStringLiteral("ru"), {});
    QWidget window;
    auto* two = new CalendarCopyButton({event("a", QTime(9, 0)), event("b", QTime(14, 30))}, &window);
    window.show();
    two->setShowsChoices(true);
    const QStringList texts = choiceTexts(two->choices());
    // Stops the test before the indexing below if choices are missing. Index 0 is event a on the
    // desktop, index 3 is event b on Google.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral(" · 09:00"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[3].endsWith(QStringLiteral(" · 14:30"))) << texts[3].toStdString();

    InMemoryCalendarDatabase database;
    CollectedFiles files;
    CalendarCopyEditor editor(event("a", QTime(9, 0)), {&database, &files});
    EXPECT_EQ(editor.findChild<QLabel*>("calendarCopy.start")->text(), QStringLiteral("04.05.2026, 09:00"));
    // Shown first so that the layout has placed the buttons before their geometry is compared.
    editor.show();
    auto* save = editor.findChild<QPushButton*>("calendarCopy.save");
    auto* done = editor.findChild<QPushButton*>("calendarCopy.done");
    // A QRect's bottom is its last row inside, so strictly greater means that the buttons do not
    // overlap.
    EXPECT_GT(done->geometry().top(), save->geometry().bottom());
    EXPECT_EQ(done->geometry().left(), save->geometry().left());
}

TEST_F(CalendarCopyTest, ADoubleClickWritesOneEvent)
{
    // This database holds back its answer until released is emitted, which leaves time for further
    // clicks during one save.
    calendar_copy_support::HeldCalendarDatabase database;
    CollectedFiles files;
    CalendarCopyEditor editor(event("a", QTime(9, 0), true), {&database, &files});
    int finished = 0;
    QObject::connect(&editor, &CalendarCopyEditor::finished, [&] { ++finished; });
    auto* save = editor.findChild<QPushButton*>("calendarCopy.save");
    editor.show();
    QTest::mouseDClick(save, Qt::LeftButton);
    save->click();
    // A disabled button ignores click(), so the next call tests something only if Save is still
    // enabled. The editor itself has to drop the repeats.
    EXPECT_TRUE(save->isEnabled()) << "usable while the store is asked";
    save->click();
    Q_EMIT database.released();
    // Lets the event loop run so that the resumed save can finish before the counts are read.
    QTest::qWait(0);
    ASSERT_EQ(database.created.size(), 1);
    EXPECT_TRUE(database.created[0].allDay);
    EXPECT_EQ(database.created[0].start, event("a", QTime(9, 0), true).start);
    EXPECT_EQ(database.created[0].end, event("a", QTime(9, 0), true).end);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(files.exported.isEmpty());
}

TEST_F(CalendarCopyTest, AnEditorClosedWhileTheStoreIsAskedWritesNothing)
{
    calendar_copy_support::HeldCalendarDatabase database;
    CollectedFiles files;
    auto editor = std::make_unique<CalendarCopyEditor>(event("a", QTime(9, 0)), CalendarCopyTargets{&database, &files});
    editor->findChild<QPushButton*>("calendarCopy.save")->click();
    // Proves that a save is under way; without it, the empty lists below would also fit a click
    // that did nothing.
    ASSERT_TRUE(editor->saving());
    // The editor must be gone before the answer arrives, so the pending save resumes without its
    // sheet and must write nowhere.
    editor.reset();
    Q_EMIT database.released();
    QTest::qWait(0);
    EXPECT_TRUE(database.created.isEmpty());
    EXPECT_TRUE(files.exported.isEmpty());
}

TEST_F(CalendarCopyTest, WithoutTheStoreTheCopyGoesOutAsAFileAndFailuresStayOnTheSheet)
{
    InMemoryCalendarDatabase database;
    CollectedFiles files;
    CalendarCopyEditor editor(event("a", QTime(9, 0)), {&database, &files});
    int finished = 0;
    QObject::connect(&editor, &CalendarCopyEditor::finished, [&] { ++finished; });
    auto* error = editor.findChild<QLabel*>("calendarCopy.error");

    // One row per save on the same editor. The stored and exported numbers are running totals, not
    // counts for that row.
    struct Case {
        std::optional<int> access;  // none: the request fails
        std::optional<QString> storeFailure;
        bool fileFails;
        std::optional<QString> shown;
        int stored;
        int exported;
        bool fileUnopened = false;
    };
    // For an ordinary export failure the sheet shows this general text, not the exception's "disk
    // full"; an Unopened exception's own text is shown as it is.
    const QString fileFailed = L10n::string("calendar.copy.fileFailed");
    // Order matters, since errors and totals carry over. A failed or denied request falls back to
    // a file, but a write refused after access was granted does not: the third row exports
    // nothing. The successful row comes last because it finishes the sheet.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, fileFailed, 0, 0},
        // Nothing on the desktop opens calendar files: said so, not "try again".
        {CalendarDatabase::denied, std::nullopt, false, "Nothing opens calendar files", 0, 0, true},
        {CalendarDatabase::fullAccess, QString("Calendar is read-only"), false, "Calendar is read-only", 0, 0},
        // The store does not answer: a file, and the earlier text stays until the sheet closes.
        {CalendarDatabase::denied, std::nullopt, false, "Calendar is read-only", 0, 1},
    };
    int expectedFinished = 0;
    for (const Case& c : cases) {
        database.setAnswerToRequest(c.access);
        database.setCreateFailure(c.storeFailure);
        files.fails = c.fileFails;
        files.unopened = c.fileUnopened;
        const int before = files.exported.size() + database.created().size();
        runTask(editor.save());
        // Success means that either total grew. In the last row it goes from 0 to 1, so one finish
        // is expected; the earlier rows leave both at 0.
        const bool succeeded = files.exported.size() + database.created().size() > before;
        expectedFinished += succeeded ? 1 : 0;
        EXPECT_EQ(editor.error(), c.shown);
        // The editor is never shown here, so isVisible() would be false throughout; isHidden()
        // reflects the label's own state.
        EXPECT_EQ(!error->isHidden(), c.shown.has_value());
        EXPECT_EQ(database.created().size(), c.stored);
        EXPECT_EQ(files.exported.size(), c.exported);
        EXPECT_EQ(finished, expectedFinished) << "a success closes the sheet, a failure keeps it";
    }
    // The last row's settings still allow an export, so a total that stays at 1 shows that the
    // finished editor refused the save.
    runTask(editor.save());
    EXPECT_EQ(files.exported.size(), 1) << "a closing sheet saves nothing more";
}

}  // namespace calendar_copy_test
