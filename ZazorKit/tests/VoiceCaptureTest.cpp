/*
 * Pins the decisions around a voice recording by calling the VoiceCapture functions with plain
 * values: which space takes a new task, what a drag means, which audio format is usable, how long
 * a start is retried and what text goes on to editing. The state comes in as arguments, so the
 * cases need no microphone and do not depend on each other. The retry case passes its condition,
 * start and pause as lambdas and runs the coroutine to its end with runTask.
 */
#include "ZazorKit/voice/VoiceCapture.h"

#include "testing/RunTask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voice_capture_test {

Space space(const char* id, const char* kind, const char* ownerKind)
{
    Space made;
    made.id = QString::fromLatin1(id);
    made.kind = QString::fromLatin1(kind);
    made.owner.kind = QString::fromLatin1(ownerKind);
    return made;
}

TEST(VoiceCapture, NewTasksGoToTheIslandOnScreenElseTheUsersOwn)
{
    // The personal space stands last, so choosing it shows that kind outranks position. Without it
    // the user's own home wins over the circle's, although that one comes first; a circle's home
    // alone gives no choice.
    const QList<Space> spaces{space("shared", "home", "circle"), space("mine", "home", "user"),
                              space("personal", "personal", "user")};
    struct Case {
        std::optional<QString> current;
        QList<Space> spaces;
        std::optional<QString> chosen;
    };
    const Case cases[] = {
        {QString("shared"), spaces, QString("shared")},
        {QString("gone"), spaces, QString("personal")},
        {std::nullopt, spaces, QString("personal")},
        {std::nullopt, {spaces.at(0), spaces.at(1)}, QString("mine")},
        {QString("gone"), {spaces.at(0)}, std::nullopt},
        {std::nullopt, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VoiceCapture::spaceId(c.current, c.spaces), c.chosen) << c.current.value_or("-").toStdString();
}

}  // namespace voice_capture_test

namespace voice_capture_rules_test {

TEST(VoiceCaptureRules, DragsCancelBeforeTheyLock)
{
    using VoiceCapture::Intent;
    // Both limits are inclusive: -80 on the first axis cancels and -70 on the second locks, while
    // -79.9 and -69 fall just short.
    EXPECT_EQ(VoiceCapture::intent(-80, 0), Intent::cancel);
    EXPECT_EQ(VoiceCapture::intent(-79.9, -70), Intent::lock);
    EXPECT_EQ(VoiceCapture::intent(-100, -100), Intent::cancel);
    EXPECT_EQ(VoiceCapture::intent(0, -69), Intent::record);
}

TEST(VoiceCaptureRules, OnlyARealFormatIsAnInput)
{
    EXPECT_TRUE(VoiceCapture::hasInput(44100, 1));
    for (double rate : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(VoiceCapture::hasInput(rate, 1)) << rate;
    EXPECT_FALSE(VoiceCapture::hasInput(16000, 0));
}

TEST(VoiceCaptureRules, StartingAfterAHandoffTriesAsLongAsItMay)
{
    int starts = 0;
    int pauses = 0;
    const auto pause = [&]() -> QCoro::Task<bool> {
        ++pauses;
        co_return true;
    };
    EXPECT_FALSE(runTask(VoiceCapture::startAfterHandoff(false, [] { return true; }, [&] { ++starts; return false; }, pause)));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(pauses, 0);

    starts = 0;
    EXPECT_FALSE(runTask(VoiceCapture::startAfterHandoff(true, [] { return true; }, [&] { ++starts; return false; }, pause)));
    EXPECT_EQ(starts, 20);
    // No pause follows the last failed attempt, so 20 starts take 19 pauses; the counter still
    // stood at 0 after the first call.
    EXPECT_EQ(pauses, 19);

    starts = 0;
    EXPECT_FALSE(runTask(VoiceCapture::startAfterHandoff(true, [&] { return starts < 2; }, [&] { ++starts; return false; },
                                                     pause)));
    // The condition is asked again between attempts: once starts reaches 2 it turns false and no
    // third start happens.
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(runTask(VoiceCapture::startAfterHandoff(true, [] { return true; }, [] { return true; }, pause)));
}

TEST(VoiceCaptureRules, ComplexRequestsAndScreenContext)
{
    EXPECT_FALSE(VoiceCapture::needsReview(QString(220, u'a')));
    EXPECT_TRUE(VoiceCapture::needsReview(QString(221, u'a')));
    // Far below 220 characters, so wording alone can call for a review.
    EXPECT_TRUE(VoiceCapture::needsReview(QString::fromUtf8("Добавь шаги к задаче")));

    const QString request = QString::fromUtf8("добавь сюда подпункт купить клей");
    const QString repair = QString::fromUtf8("Ремонт");
    EXPECT_EQ(VoiceCapture::editText(request, repair, {}),
              request + QString::fromUtf8(" Контекст экрана: дело «Ремонт». Используй его только если человек не назвал другое дело."));
    const QString painting = QString::fromUtf8("добавь сюда подпункт покраска");
    // The request itself names the listed title, so no context is added. The letters "по" occur
    // inside "подпункт" too, but do not count as naming one.
    EXPECT_EQ(VoiceCapture::editText(painting, repair, {QString::fromUtf8("Покраска")}), painting);
    EXPECT_NE(VoiceCapture::editText(painting, repair, {QString::fromUtf8("по")}), painting);
    EXPECT_EQ(VoiceCapture::editText(request, std::nullopt, {}), request);
}

}  // namespace voice_capture_rules_test
