/*
 * Checks that no system model is offered in three locales, and that conversations are split into
 * the expected instructions and prompt. The second test runs a table of cases through both
 * functions, which work on plain messages and need no engine.
 */
#include "system-model-engine/AppleEngine.h"
#include "system-model-engine/AppleModel.h"

#include <gtest/gtest.h>

namespace {

LocalMessage message(const char* role, const char* content)
{
    return {QString::fromUtf8(role), QString::fromUtf8(content)};
}

TEST(AppleModelTest, isNotEligibleHereAndHandsOutNoEngineInAnyLanguage)
{
    for (const char* name : {"ru_RU", "kk_KZ", "en_US"}) {
        // The locale name is added to the failure text, since the loop would otherwise not show
        // which one failed.
        EXPECT_EQ(AppleModel::status(QLocale(QString::fromLatin1(name))), AppleModel::Status::notEligible) << name;
        EXPECT_EQ(AppleModel::engine(QLocale(QString::fromLatin1(name))), nullptr) << name;
    }
}

TEST(AppleEngineTest, turnsAConversationIntoInstructionsAndOnePrompt)
{
    struct Case {
        QList<LocalMessage> conversation;
        QString instructions;
        QString prompt;
    };
    // In the second case a system message stands between turns: "B" must join "A" in the
    // instructions and leave no gap in the prompt. The last two cases leave one side empty.
    const QList<Case> cases{
        {{message("system", "Be brief."), message("user", "Plan my day")}, "Be brief.", "Plan my day"},
        {{message("system", "A"), message("user", "one"), message("assistant", "two"), message("system", "B"),
          message("user", "three")},
         "A\n\nB",
         QString::fromUtf8("Человек: one\nПомощник: two\nЧеловек: three")},
        {{message("user", "only")}, "", "only"},
        {{message("system", "rules")}, "rules", ""},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(AppleEngine::instructions(item.conversation), item.instructions);
        EXPECT_EQ(AppleEngine::prompt(item.conversation), item.prompt);
    }
}

}  // namespace
