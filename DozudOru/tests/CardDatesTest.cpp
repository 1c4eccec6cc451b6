#include "DozudOru/itemcard/CardDates.h"

#include "ZazorKit/tasks/Calendar.h"
#include "testing/LanguageScope.h"

#include <gtest/gtest.h>

namespace card_dates_test {

// The card's moments (done, reminders, history) read in the interface
// language, the abbreviated date joined to its time with that language's
// own words, whatever the desktop's locale is.
TEST(CardDates, AMomentIsTheAbbreviatedDateJoinedToItsTimeAsTheLanguageJoinsThem)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QDateTime at(QDate(2026, 12, 18), QTime(9, 5), Calendar::current().timeZone());
    const struct {
        const char* language;
        const char* date;
        const char* dateTime;
    } cases[] = {
        {"en", "Dec 18, 2026", "Dec 18, 2026, 9:05 AM"},
        {"ru", "18 дек. 2026 г.", "18 дек. 2026 г., 09:05"},
        {"kk", "2026 ж. 18 жел.", "2026 ж. 18 жел., 09:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const LanguageScope language(QString::fromLatin1(c.language));
        EXPECT_EQ(CardDates::date(at), QString::fromUtf8(c.date));
        EXPECT_EQ(CardDates::dateTime(at), QString::fromUtf8(c.dateTime));
    }
    QLocale::setDefault(QLocale::system());
}

}  // namespace card_dates_test
