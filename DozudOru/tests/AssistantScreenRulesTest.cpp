/*
 * Checks the rules behind the composer's button, its transcripts and file names, and the dates in
 * the chat history, without building a widget. The button tables ask control() what is shown and
 * then pass the expected control with the same inputs to enabled(), so the two are checked as a
 * pair. The date test fixes the present moment and the locales and holds a LanguageScope while it
 * compares, since part of the wording follows the configured language.
 */
#include "DozudOru/assistant/view/AssistantComposerRules.h"
#include "DozudOru/assistant/view/AssistantHistoryDate.h"
#include "testing/LanguageScope.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace assistant_screen_rules_test {

namespace Rules = AssistantComposerRules;
using Control = Rules::Control;

// The flags are positional: files, focused, uploading, live, agent. The pixel flag is not among
// them and keeps its default; the second table sets it afterwards.
Rules::Inputs inputs(QString text, bool files = false, bool focused = false, bool uploading = false, bool live = false,
                     bool agent = false)
{
    return {std::move(text), files, focused, uploading, live, agent};
}

TEST(AssistantComposerRules, ControlAndWhetherItCanBePressed)
{
    struct Case {
        const char* name;
        Rules::Inputs in;
        Control control;
        bool enabled;
    };
    const Case cases[] = {
        {"empty field: microphone", inputs(QString()), Control::voice, true},
        {"focus brings send, disabled while empty", inputs(QString(), false, true), Control::send, false},
        {"white space shows send but cannot send", inputs(QStringLiteral("  \n")), Control::send, false},
        {"text sends", inputs(QStringLiteral("hi")), Control::send, true},
        {"files alone send", inputs(QString(), true), Control::send, true},
        {"not while uploading", inputs(QStringLiteral("hi"), true, false, true), Control::send, false},
        {"not while an answer is produced", inputs(QStringLiteral("hi"), false, false, false, true), Control::send, false},
        {"microphone waits for the answer", inputs(QString(), false, false, false, true), Control::voice, false},
        {"an agent takes text only: send, never the microphone", inputs(QString(), false, false, false, false, true),
         Control::send, false},
        {"an agent answering can be stopped", inputs(QStringLiteral("hi"), false, false, false, true, true),
         Control::stop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::control(c.in), c.control);
        EXPECT_EQ(Rules::enabled(c.control, c.in), c.enabled);
    }
    // Attaching is withdrawn for an agent even with nothing else going on, in line with the row in
    // which an agent takes text only.
    EXPECT_FALSE(Rules::attachOffered(inputs(QString(), false, false, false, false, true)));
    EXPECT_TRUE(Rules::attachOffered(inputs(QString())));
}

TEST(AssistantComposerRules, TheWorldLooksPrimaryButtonSpeaksSendsOrStops)
{
    struct Case {
        const char* name;
        Rules::Inputs in;
        Control control;
        bool enabled;
    };
    // Takes its argument by value and changes that copy, so a row here differs from a row of the
    // plain table by this flag alone.
    auto world = [](Rules::Inputs in) {
        in.pixel = true;
        return in;
    };
    // Two rows part from the plain look: focus alone and white space give a disabled send there,
    // but an enabled voice here. Voice is disabled while an upload or an answer runs.
    const Case cases[] = {
        {"empty field: voice", world(inputs(QString())), Control::voice, true},
        {"focus alone keeps voice", world(inputs(QString(), false, true)), Control::voice, true},
        {"white space keeps voice", world(inputs(QStringLiteral("  \n"))), Control::voice, true},
        {"text sends", world(inputs(QStringLiteral("hi"))), Control::send, true},
        {"files alone send", world(inputs(QString(), true)), Control::send, true},
        {"voice waits for an upload", world(inputs(QString(), false, false, true)), Control::voice, false},
        {"voice waits for the answer", world(inputs(QString(), false, false, false, true)), Control::voice, false},
        {"an agent with an empty field: send, disabled", world(inputs(QString(), false, false, false, false, true)),
         Control::send, false},
        {"an agent answering can be stopped", world(inputs(QString(), false, false, false, true, true)), Control::stop,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::control(c.in), c.control);
        EXPECT_EQ(Rules::enabled(c.control, c.in), c.enabled);
    }
}

TEST(AssistantComposerRules, TranscriptsNamesAndTypes)
{
    // The space is put in only between two texts. With either side empty the other comes back as
    // it is, so "Please" gets no trailing space.
    EXPECT_EQ(Rules::joinTranscript(QString(), QStringLiteral("buy milk")), QStringLiteral("buy milk"));
    EXPECT_EQ(Rules::joinTranscript(QStringLiteral("Please"), QStringLiteral("buy milk")),
              QStringLiteral("Please buy milk"));
    EXPECT_EQ(Rules::joinTranscript(QStringLiteral("Please"), QString()), QStringLiteral("Please"));

    EXPECT_EQ(Rules::photoName(2), QStringLiteral("photo-2.jpg"));
    EXPECT_EQ(Rules::mimeType(QStringLiteral("report.pdf")), QStringLiteral("application/pdf"));
    EXPECT_EQ(Rules::mimeType(QStringLiteral("notes.txt")), QStringLiteral("text/plain"));
    // A name without an extension and one with an unknown extension both fall back to the general
    // binary type.
    EXPECT_EQ(Rules::mimeType(QStringLiteral("README")), QStringLiteral("application/octet-stream"));
    EXPECT_EQ(Rules::mimeType(QStringLiteral("data.zzqx")), QStringLiteral("application/octet-stream"));
}

TEST(AssistantHistoryDate, ShortAndRelativeDatesInTwoLanguages)
{
    // A Friday. The weekday names below follow from it: six days back is Saturday the 12th, and
    // two days back is a Wednesday.
    const QDateTime now(QDate(2026, 12, 18), QTime(15, 0));
    struct Case {
        const char* locale;
        QDateTime date;
        QString shortDate;
        QString relative;
    };
    const QLocale en(QStringLiteral("en_GB"));
    const QLocale ru(QStringLiteral("ru_RU"));
    const Case cases[] = {
        {"en", now.addSecs(-20), "2:59 PM", "Just now"},
        {"en", now.addSecs(-3 * 60), "2:57 PM", "3 minutes ago"},
        {"en", now.addSecs(-5 * 3600), "10:00 AM", "5 hours ago"},
        {"en", now.addDays(-1), "Yesterday", "Yesterday"},
        {"en", now.addDays(-6), "Sat", "6 days ago"},
        {"en", now.addDays(-7), "11 дек.", "1 week ago"},
        {"ru", now.addDays(-2), "ср", "2 дня назад"},
        {"ru", now.addDays(-5), "вс", "5 дней назад"},
        {"ru", now.addDays(-40), "Nov 8", "1 месяц назад"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " " + c.locale);
        // relative() is given no locale, so the language set here decides its words; the scope has
        // to last until both calls of the row are done.
        LanguageScope language(QString::fromLatin1(c.locale));
        const QLocale locale = QString::fromLatin1(c.locale) == u"ru" ? ru : en;
        // Past a week the day and month follow the desktop's locale, here
        // not the language's.
        const QLocale desktop = locale == ru ? QLocale(QLocale::English, QLocale::UnitedStates) : ru;
        // The short form of the Yesterday row is left to the check after the loop; its relative
        // form is compared here like the others.
        if (c.shortDate != u"Yesterday") {
            EXPECT_EQ(AssistantHistoryDate::shortDate(c.date, now, locale, desktop), c.shortDate);
        }
        // Whole units are counted: 6 days stay days, 7 days become 1 week and 40 days become one
        // month.
        EXPECT_EQ(AssistantHistoryDate::relative(c.date, now), c.relative);
    }
    LanguageScope english(QStringLiteral("en"));
    EXPECT_EQ(AssistantHistoryDate::shortDate(now.addDays(-1), now, en), QStringLiteral("Yesterday"));
    // Whole days passed, not days of the calendar: a week ago but later in
    // the day than now is six days and some hours.
    EXPECT_EQ(AssistantHistoryDate::shortDate(now.addDays(-7).addSecs(3600), now, en, ru), QStringLiteral("Fri"));
    // This moment is 14:00 on 11 December, seven days and one hour back, so the date takes the
    // place of the weekday. At 16:00 on the same day it was still "Fri".
    EXPECT_EQ(AssistantHistoryDate::shortDate(now.addDays(-7).addSecs(-3600), now, en, ru), QStringLiteral("11 дек."));
}

} // namespace assistant_screen_rules_test
