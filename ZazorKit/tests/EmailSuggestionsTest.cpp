/*
 * Checks which complete addresses are offered for a partly typed one, and in what order.
 */
#include "ZazorKit/session/EmailSuggestions.h"

#include <gtest/gtest.h>

namespace email_suggestions_test {

TEST(EmailSuggestions, CompletesTheDomain)
{
    struct Case {
        const char* typed;
        QStringList expected;
    };
    // Spaces at the ends are dropped and "Y" finds yandex.ru, while the name keeps its capitals; a
    // finished domain offers nothing more.
    const Case cases[] = {
        {"", {}},
        {"@gmail", {}},
        {"a@b@c", {}},
        {"an na@", {}},
        {"Anna", {"Anna@gmail.com", "Anna@mail.ru", "Anna@yandex.ru"}},
        {" Anna@ ", {"Anna@gmail.com", "Anna@mail.ru", "Anna@yandex.ru"}},
        {"Anna@Y", {"Anna@yandex.ru"}},
        {"anna@gmail.com", {}},
        {"anna@gmail.co", {"anna@gmail.com"}},
        {"anna@ma", {"anna@mail.ru"}},
        {"anna@x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(EmailSuggestions::values(c.typed), c.expected);
    }
}

}  // namespace email_suggestions_test
