/*
 * Checks which search texts count as a question, by their ending or their first word.
 */
#include "ZazorKit/routes/SearchIntent.h"

#include <gtest/gtest.h>

namespace search_intent_test {

TEST(SearchIntentTest, IsQuestion)
{
    // An opening word must match whole, so "whatever" fails, and "дай" needs something after it. A
    // question mark counts at the end of the text, not in "milk? bread".
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"   ", false},
        {"  Why so?  ", true},
        {"почему небо синее", true},
        {"Почему", true},
        {"whatever", false},
        {"how", true},
        {"How\tto cook", true},
        {"дай рецепт борща", true},
        {"дай", false},
        {"milk? bread", false},
        {"what? no", false},
        {"what is it? maybe", true},
        {"қалай жасауға болады", true},
        {"купить молоко", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SearchIntent::isQuestion(QString::fromUtf8(text)), expected) << text;
}

}  // namespace search_intent_test
