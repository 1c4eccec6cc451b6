/*
 * Writes events as calendar texts and reads them back with libical, so that a separate parser
 * judges them and not just a comparison of bytes. timed gives a one-hour event that the tests
 * alter, Parsed holds the tree libical makes of a text, and instant turns its times into UTC for
 * comparing. The export tests go on to the disk: they hand IcsFileExport a folder and a callback
 * that takes or refuses the file. The last test changes the environment of the whole process for a
 * while, to give xdg-mime a home with nothing in it.
 */
#include "platform/calendars/IcsFileExport.h"
#include "platform/calendars/IcsText.h"
#include "platform/files/PrivateTemp.h"

#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace ics_text_test {

// A fixed moment, so that the texts do not depend on the clock.
const QDateTime stamp(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

// The event component of a calendar text, as libical reads it back.
struct Parsed {
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar{nullptr, icalcomponent_free};
    // Points into the tree that `calendar` owns: it is not freed by itself and is valid only as
    // long as this object. It stays null when the text does not parse or holds no event.
    icalcomponent* event = nullptr;

    explicit Parsed(const QByteArray& text) : calendar(icalparser_parse_string(text.constData()), icalcomponent_free)
    {
        if (calendar)
            event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    }
    // The getters pass `event` on unchecked, so it must be set before they are called.
    QString summary() const { return QString::fromUtf8(icalcomponent_get_summary(event)); }
    icaltimetype start() const { return icalcomponent_get_dtstart(event); }
    icaltimetype end() const { return icalcomponent_get_dtend(event); }
};

QDateTime instant(icaltimetype time)
{
    // The fields are read in the zone the time itself carries, so the result is the true moment
    // whatever that zone is.
    return QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(time, icaltime_get_timezone(time))),
                                         Qt::UTC);
}

CalendarDatabase::NewEvent timed(const QString& title)
{
    CalendarDatabase::NewEvent event;
    event.title = title;
    event.start = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    event.end = event.start.addSecs(3600);
    return event;
}

TEST(IcsText, TitlesComeBackAsWrittenWithTheirSpecialCharactersEscaped)
{
    struct Case {
        QString title;
        const char* escaped;  // as it must stand in the text
    };
    // Where `escaped` is null, only the way there and back is checked. The last title is 200
    // letters of two octets each in UTF-8; its 400 octets must be folded over several lines and
    // still come back whole.
    const Case cases[] = {
        {"Lunch, then a walk", "Lunch\\, then a walk"},
        {"Plan; agenda", "Plan\\; agenda"},
        {"Line one\nline two", "Line one\\nline two"},
        {"Back\\slash", "Back\\\\slash"},
        {QString::fromUtf8("Встреча: «план», итоги; дальше\nвсё"), nullptr},
        {QString(200, QChar(u'ж')), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QByteArray text = IcsText::event(timed(c.title), "u1@zazor", stamp);
        if (c.escaped) {
            EXPECT_TRUE(text.contains(c.escaped)) << text.toStdString();
        }
        for (const QByteArray& line : text.split('\n'))
            EXPECT_LE(line.size(), 76) << "folded at 75 octets (plus the carriage return)";
        const Parsed parsed(text);
        ASSERT_TRUE(parsed.event) << text.toStdString();
        EXPECT_EQ(parsed.summary(), c.title);
    }
}

TEST(IcsText, ControlCharactersLeaveTheTitle)
{
    struct Case {
        QString title;
        QString readBack;
    };
    // Only the control characters go: the escape byte is dropped, while the "[31m" after it stays
    // as plain text. A carriage return with a line feed makes one line break, not two.
    // QStringLiteral takes its length from the literal, so the text after the \0 is part of the
    // title.
    const Case cases[] = {
        {QStringLiteral("Bell\aand escape\x1b[31m red"), QStringLiteral("Belland escape[31m red")},
        {QStringLiteral("Null\0byte"), QStringLiteral("Nullbyte")},
        {QStringLiteral("Windows\r\nline and old Mac\rline"), QStringLiteral("Windows\nline and old Mac\nline")},
        {QStringLiteral("Tab\tstays, delete\x7f goes, C1\u0085 goes"), QStringLiteral("Tab\tstays, delete goes, C1 goes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readBack.toStdString());
        const QByteArray text = IcsText::event(timed(c.title), "u5@zazor", stamp);
        // These titles are short enough not to be folded, so the first line ending closes the
        // whole property. A line break inside a title stands there as a backslash and an n.
        const QByteArray summary = text.mid(text.indexOf("SUMMARY:"));
        // Without the cast, octets above 0x7f would be negative where char is signed, and would
        // pass for control characters.
        for (const char byte : summary.left(summary.indexOf("\r\n")))
            EXPECT_TRUE(byte == '\t' || uchar(byte) >= 0x20) << int(byte);
        const Parsed parsed(text);
        ASSERT_TRUE(parsed.event);
        EXPECT_EQ(parsed.summary(), c.readBack);
    }
}

TEST(IcsText, DatesNoCalendarFileHoldsAreRefused)
{
    // The outermost days that are accepted; the refused cases below step just beyond them.
    const QDateTime lastDay(QDate(3000, 12, 31), QTime(12, 0), Qt::UTC);
    const QDateTime firstDay(QDate(1, 1, 1), QTime(12, 0), Qt::UTC);
    CalendarDatabase::NewEvent event = timed("Far");
    event.start = lastDay;
    event.end = lastDay.addSecs(3600);
    EXPECT_TRUE(IcsText::event(event, "u6", stamp).contains("DTSTART:30001231T120000Z"));
    event.start = firstDay;
    // An end equal to the start is accepted for a timed event.
    event.end = firstDay;
    EXPECT_TRUE(IcsText::event(event, "u6", stamp).contains("DTSTART:00010101T120000Z"));

    struct Case {
        const char* name;
        QDateTime start;
        QDateTime end;
        bool allDay;
    };
    // Start and end are each tried beyond the range. An all-day event ends on the day after its
    // last, so one on 31 December 3000 would need 1 January 3001 as its end and is refused, though
    // a timed event at the same hour is written.
    const Case refused[] = {
        {"a start after 3000", lastDay.addDays(1), lastDay.addDays(1), false},
        {"an end after 3000", lastDay, lastDay.addDays(1), false},
        {"a start before year 1", firstDay.addDays(-1), firstDay, false},
        {"an all-day event on the last day, whose end is the day after", lastDay, lastDay, true},
        {"an all-day event in year 0", firstDay.addDays(-2), firstDay.addDays(-1), true},
    };
    for (const Case& c : refused) {
        // The event is shared by all the cases, so every field that differs between them is set
        // anew.
        event.start = c.start;
        event.end = c.end;
        event.allDay = c.allDay;
        event.zone = QTimeZone::utc();
        EXPECT_THROW(IcsText::event(event, "u6", stamp), std::out_of_range) << c.name;
    }
    // The stamp is held to the same range as the event's own times.
    EXPECT_THROW(IcsText::event(timed("Stamp"), "u6", lastDay.addDays(1)), std::out_of_range);
}

TEST(IcsText, TimedEventsKeepTheirInstantWhateverZoneTheyWereGivenIn)
{
    CalendarDatabase::NewEvent event = timed("Call");
    // 09:30 in Almaty is 04:30 UTC.
    event.start = QDateTime(QDate(2026, 3, 10), QTime(9, 30), QTimeZone("Asia/Almaty"));
    event.end = event.start.addSecs(45 * 60);
    const QByteArray text = IcsText::event(event, "u2@zazor", stamp);
    EXPECT_TRUE(text.contains("DTSTART:20260310T043000Z")) << text.toStdString();
    const Parsed parsed(text);
    ASSERT_TRUE(parsed.event);
    // A time of day is given, not a bare date as for all-day events.
    EXPECT_FALSE(parsed.start().is_date);
    // Both sides are in UTC, so moments are compared and not local clock readings.
    EXPECT_EQ(instant(parsed.start()), event.start.toUTC());
    EXPECT_EQ(instant(parsed.end()), event.end.toUTC());
    EXPECT_EQ(QString::fromUtf8(icalcomponent_get_uid(parsed.event)), QString("u2@zazor"));
}

TEST(IcsText, AllDayEventsAreDatesOfTheirOwnZoneWithTheEndDayExcluded)
{
    struct Case {
        const char* zone;
        int days;
    };
    // Auckland's midnight is the previous day in UTC; Honolulu's is the same day.
    for (const Case c : {Case{"Pacific/Auckland", 1}, Case{"Pacific/Honolulu", 2}, Case{"UTC", 1}}) {
        SCOPED_TRACE(c.zone);
        const QTimeZone zone(c.zone);
        CalendarDatabase::NewEvent event;
        event.title = "Holiday";
        event.allDay = true;
        event.zone = zone;
        // Midnight in Auckland on 1 July is noon on 30 June in UTC, so a date taken after
        // conversion to UTC would be a day early.
        event.start = QDateTime(QDate(2026, 7, 1), QTime(0, 0), zone);
        // The end is the first day no longer covered: two days from 1 July give 3 July, and the
        // event lasts through the 1st and the 2nd.
        event.end = event.start.addDays(c.days);
        const Parsed parsed(IcsText::event(event, "u3@zazor", stamp));
        ASSERT_TRUE(parsed.event);
        ASSERT_TRUE(parsed.start().is_date);
        EXPECT_EQ(QDate(parsed.start().year, parsed.start().month, parsed.start().day), QDate(2026, 7, 1));
        EXPECT_TRUE(parsed.end().is_date);
        EXPECT_EQ(QDate(parsed.end().year, parsed.end().month, parsed.end().day), QDate(2026, 7, 1).addDays(c.days));
    }
    // An all-day event whose end is not after its start still lasts its day.
    CalendarDatabase::NewEvent event = timed("Day");
    event.allDay = true;
    event.zone = QTimeZone::utc();
    // Both times fall on 10 March. Written as it is, the event would cover no day at all, so the
    // end must come out as the 11th.
    event.end = event.start;
    const Parsed parsed(IcsText::event(event, "u4@zazor", stamp));
    EXPECT_EQ(parsed.end().day, parsed.start().day + 1);
}

TEST(IcsFileExport, WritesAFileOfItsOwnAndHandsItToTheDesktop)
{
    TempDir home;
    const QString folder = home.filePath("copies");
    QList<QUrl> opened;
    // Records what would be opened; returning true says that a program took the file.
    IcsFileExport files(folder, [&](const QUrl& file) {
        opened.append(file);
        return true;
    });
    // A title that would lead out of the folder if it were used as a path.
    files.exportEvent(timed("../../escape/Tea"));
    files.exportEvent(timed("Tea"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]) << "each copy has a file of its own";
    for (const QUrl& url : opened) {
        EXPECT_EQ(QFileInfo(url.toLocalFile()).absolutePath(), QDir(folder).absolutePath())
            << "named by us, never by the title";
        EXPECT_TRUE(url.toLocalFile().endsWith(".ics"));
        QFile file(url.toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(Parsed(file.readAll()).event);
    }

    // The copies are the user's alone.
    EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup),
              QFile::Permissions());
    // The mask picks the read bits of the group and of others, none of which may be set.
    EXPECT_EQ(QFile::permissions(opened[0].toLocalFile()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_TRUE(PrivateTemp::contains(IcsFileExport::defaultFolder()));

    IcsFileExport refused(folder, [](const QUrl&) { return false; });
    // The copies made above are still there, so the count is compared and not expected to be zero.
    const qsizetype before = QDir(folder).entryList(QDir::Files).size();
    EXPECT_THROW(refused.exportEvent(timed("Tea")), CalendarFileExport::Unopened) << "nothing took the file";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), before) << "a file nobody opens goes at once";

    // A date no file can hold is refused before anything is written.
    CalendarDatabase::NewEvent far = timed("Far");
    // The first day past the accepted range.
    far.start = QDateTime(QDate(3001, 1, 1), QTime(9, 0), Qt::UTC);
    far.end = far.start;
    const qsizetype written = QDir(folder).entryList(QDir::Files).size();
    EXPECT_THROW(files.exportEvent(far), std::out_of_range);
    // The callback was not reached either: still the two files from before.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), written);
}

// The desktop's table of programs, read by xdg-mime from the folders of a
// home of our own: a calendar file is opened only where it names a program.
TEST(IcsFileExport, AsksTheDesktopWhetherAProgramOpensCalendarFiles)
{
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
        GTEST_SKIP() << "xdg-mime is not installed";
    TempDir home;
    // The first four name the folders searched, the rest tell xdg-mime which desktop is running;
    // with those unset it does not turn to a desktop's own tools.
    const QByteArray keys[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                               "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"};
    // An optional keeps a variable that was unset apart from one that was set but empty, so both
    // can be put back as they were.
    QList<std::optional<QByteArray>> saved;
    for (const QByteArray& key : keys)
        saved.append(qEnvironmentVariableIsSet(key) ? std::optional(qgetenv(key)) : std::nullopt);
    for (const QByteArray& key : keys)
        qunsetenv(key);
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    // This folder and "etc" are never created, so no program installed on the machine is found
    // through them.
    qputenv("XDG_DATA_DIRS", home.filePath("shared").toUtf8());
    qputenv("XDG_CONFIG_DIRS", home.filePath("etc").toUtf8());
    QDir().mkpath(home.filePath("config"));
    QDir().mkpath(home.filePath("data/applications"));

    // Kept for now and checked at the end, when the environment has been put back.
    const bool noneAtFirst = IcsFileExport::noProgramForCalendars();
    QFile program(home.filePath("data/applications/calendar.desktop"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The entry says which type the program opens; the table written next names it as the default
    // for that type.
    program.write("[Desktop Entry]\nType=Application\nName=Calendar\nExec=true %f\nMimeType=text/calendar;\n");
    program.close();
    QFile table(home.filePath("config/mimeapps.list"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("[Default Applications]\ntext/calendar=calendar.desktop\n");
    table.close();
    const bool noneWithOne = IcsFileExport::noProgramForCalendars();

    // `saved` was filled in the order of `keys`, so the same index belongs to the same variable.
    for (qsizetype i = 0; i < qsizetype(std::size(keys)); ++i) {
        if (saved[i])
            qputenv(keys[i], *saved[i]);
        else
            qunsetenv(keys[i]);
    }
    EXPECT_TRUE(noneAtFirst);
    EXPECT_FALSE(noneWithOne);
}

}  // namespace ics_text_test
