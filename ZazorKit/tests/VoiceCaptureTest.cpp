#include "ZazorKit/voice/VoiceCapture.h"

#include <gtest/gtest.h>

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
