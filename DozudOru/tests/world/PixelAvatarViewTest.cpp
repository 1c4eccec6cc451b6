/*
 * Tests the pixel sprite of a person or pet alone, then the switches that swap it with the drawn
 * figure. The picture expected of a resting sprite comes from the bundled character sheet at the
 * moment stillT. Animations::setEnabled and the standard user defaults are shared by the whole
 * program, so tests set them first and reset them afterwards. Motion also depends on the widget
 * being shown, so the order of show(), event processing and checks matters.
 */
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/settings/CharacterRow.h"
#include "DozudOru/today/TodayPeopleSection.h"
#include "DozudOru/world/AvatarFigureSwitch.h"
#include "DozudOru/world/PetFigureSwitch.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/Pet.h"
#include "ZazorWorld/character/PixelCharacter.h"
#include "design-system/ui/AvatarFigureView.h"
#include "design-system/ui/PetFigureView.h"
#include "design-system/ui/Animations.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace pixel_avatar_view_test {

// A person whose traits have to come through normalisation unchanged: the switch test compares a
// sprite's subject with this value itself.
AvatarTraits human()
{
    AvatarTraits a = Avatar::standard();
    a.hair = AvatarHair::curly;
    a.outfit.reset();
    return a;
}

// The key ends in three flags: scene, portrait and whether the clock runs. A missing word keeps
// its empty place between the bars, so the person reads curly||none where the fox reads
// adult||fox.
TEST(PixelAvatarView, KeyHoldsTheSubjectsWordsTheFlagsAndWhetherItMoves)
{
    AvatarTraits fox = Avatar::presets(AvatarStyle::animal).at(0);
    struct Case {
        const char* name;
        PixelAvatarView view;
        QString key;
    };
    // Not shown, so none of them moves.
    Case cases[] = {
        {"a human has an empty animal word", PixelAvatarView(human(), true, false),
         "human|adult|curly||none|#F6D3B5|#5A3A2A|#B04E2A|-true-false-false"},
        {"an animal has no hair words", PixelAvatarView(fox, false, true),
         "animal|adult||fox|none|#D9774A||#B04E2A|-false-true-false"},
        {"no pet is the standard pet", PixelAvatarView(std::optional<PetTraits>()),
         QStringList{Pet::standard().kind, Pet::standard().build, Pet::standard().coat, Pet::standard().pattern,
                     Pet::standard().accessory}
                 .join(u'|')
             + "-false-false-false"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.view.key(), test.key) << test.name;

    // A description is normalised on the way in.
    AvatarTraits bare = human();
    // The expected value comes from Avatar::normalized, so this checks that the view applies it,
    // not what it makes of these traits.
    bare.v = 7;
    bare.hair.reset();
    bare.skin = "#000000";
    PixelAvatarView normalised(bare);
    EXPECT_EQ(std::get<AvatarTraits>(normalised.subject()), Avatar::normalized(bare));
}

TEST(PixelAvatarView, APortraitIsTheSquareHeadCropAndTheFigureIsTenToEleven)
{
    const PixelCharacter* sheet = PixelCharacter::bundled();
    ASSERT_NE(sheet, nullptr);
    struct Case {
        const char* name;
        PixelAvatarView view;
        QSize pixels;
        QRect drawn;
    };
    // Drawn into a 100 × 100 frame: the figure keeps its shape, centred.
    Case cases[] = {
        {"person portrait", PixelAvatarView(human(), false, true), {12, 12}, {0, 0, 100, 100}},
        {"pet portrait", PixelAvatarView(std::optional<PetTraits>(), false, true), {16, 16}, {0, 0, 100, 100}},
        {"whole person", PixelAvatarView(human()), {int(sheet->w), int(sheet->h)}, {5, 0, 90, 100}},
    };
    // At ten to eleven, 100 rows leave room for 90.9 columns; the figure takes 90 and 5 stay free
    // on either side. The portraits are square and fill the frame.
    for (Case& test : cases) {
        test.view.resize(100, 100);
        EXPECT_EQ(test.view.image().size(), test.pixels) << test.name;
        EXPECT_EQ(test.view.spriteRect(), test.drawn) << test.name;
    }
    EXPECT_EQ(cases[0].view.image(), sheet->image(human(), PixelAvatarView::stillT, false, true));
    EXPECT_EQ(cases[2].view.heightForWidth(100), 110);
}

TEST(PixelAvatarView, WithoutACharacterSheetNothingIsDrawn)
{
    // With animations on and the view shown, a stopped clock can be put down to the missing sheet.
    Animations::setEnabled(true);
    PixelAvatarView view(human());
    view.setSheet(nullptr);
    view.show();
    QApplication::processEvents();
    EXPECT_TRUE(view.image().isNull());
    EXPECT_FALSE(view.running());
    Animations::setEnabled(false);
}

// Motion is on for each test here and off again in TearDown, which googletest runs even when an
// ASSERT ended the test early.
class PixelAvatarMotionTest : public ::testing::Test {
protected:
    void SetUp() override { Animations::setEnabled(true); }
    void TearDown() override { Animations::setEnabled(false); }

    // The picture a stopped view should show. Comparing with it tells a return to the resting pose
    // from a clock that froze on its last frame. std::get throws for a pet, so this serves views
    // of people only.
    QImage still(const PixelAvatarView& view) const
    {
        return PixelCharacter::bundled()->image(std::get<AvatarTraits>(view.subject()), PixelAvatarView::stillT,
                                                view.scene(), view.portrait());
    }
};

TEST_F(PixelAvatarMotionTest, TheClockRunsOnlyWhileShownAndNotCalm)
{
    PixelAvatarView view(human(), true);
    view.resize(90, 99);
    EXPECT_FALSE(view.running());
    view.show();
    QApplication::processEvents();
    EXPECT_TRUE(view.running());
    EXPECT_TRUE(view.key().endsWith("-true"));

    view.setCalmMotion(true);
    EXPECT_FALSE(view.running());
    EXPECT_EQ(view.image(), still(view));
    view.setCalmMotion(false);
    EXPECT_TRUE(view.running());

    view.hide();
    EXPECT_FALSE(view.running());
    EXPECT_EQ(view.image(), still(view));

    // Animations off for the whole interface calm it too.
    view.show();
    Animations::setEnabled(false);
    // Asking the view itself for motion does not bring the clock back while animations are off
    // everywhere.
    view.setCalmMotion(false);
    EXPECT_FALSE(view.running());
}

TEST_F(PixelAvatarMotionTest, AStillSpriteNeverRuns)
{
    PixelAvatarView view(human(), false, true, false);
    view.show();
    QApplication::processEvents();
    EXPECT_FALSE(view.running());
    EXPECT_EQ(view.image(), still(view));
}

TEST_F(PixelAvatarMotionTest, ScrollingItMostlyOutOfSightStopsItAndBackStartsIt)
{
    QScrollArea area;
    area.resize(200, 200);
    auto* content = new QWidget;
    content->setFixedSize(200, 1000);
    // The view belongs to content, and setWidget hands content to the scroll area, so neither is
    // deleted here.
    auto* view = new PixelAvatarView(human(), false, false, true, content);
    // The view covers rows 100 to 199 of the content, so scrolling to 185 leaves 200 − 185 = 15 of
    // them in sight and scrolling to 175 leaves 25, on either side of the 20 that make a fifth.
    view->setGeometry(0, 100, 90, 100);
    area.setWidget(content);
    area.show();
    QApplication::processEvents();
    EXPECT_TRUE(view->running());

    // 15 of its 100 rows still show: less than a fifth.
    area.verticalScrollBar()->setValue(185);
    QApplication::processEvents();
    EXPECT_FALSE(view->running());
    // 25 rows: more than a fifth.
    area.verticalScrollBar()->setValue(175);
    QApplication::processEvents();
    EXPECT_TRUE(view->running());
}

class FigureSwitchTest : public ::testing::Test {
protected:
    // Declared before the settings so that it outlives them: QSettings may still write its file
    // while being destroyed.
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};

    void SetUp() override { UserDefaults::setStandard(&defaults); }
    // Runs before the members are destroyed, so the program does not keep a pointer to settings
    // that are gone.
    void TearDown() override { UserDefaults::setStandard(nullptr); }
};

TEST_F(FigureSwitchTest, TheSettingSwapsEveryFigureBetweenTheLooksAtOnce)
{
    AvatarFigureSwitch person(human(), Mood::good);
    PetFigureSwitch pet(std::nullopt, true);
    // Absent from the defaults: the drawn look.
    EXPECT_FALSE(person.pixelLook());
    auto* drawn = qobject_cast<AvatarFigureView*>(person.figure());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->figure().avatar(), Avatar::normalized(human()));
    auto* drawnPet = qobject_cast<PetFigureView*>(pet.figure());
    ASSERT_NE(drawnPet, nullptr);

    // No events are processed before the checks that follow, so the swap has to happen within this
    // call. figure() then gives another widget, which is why it is asked for again after each
    // change.
    PixelWorldSetting::setEnabled(true);
    auto* sprite = qobject_cast<PixelAvatarView*>(person.figure());
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->scene());
    EXPECT_FALSE(sprite->portrait());
    EXPECT_TRUE(sprite->animated());
    auto* petSprite = qobject_cast<PixelAvatarView*>(pet.figure());
    ASSERT_NE(petSprite, nullptr);
    EXPECT_TRUE(petSprite->portrait());
    EXPECT_EQ(std::get<PetTraits>(petSprite->subject()), Pet::standard());

    EXPECT_EQ(std::get<AvatarTraits>(sprite->subject()), human());

    PixelWorldSetting::setEnabled(false);
    EXPECT_NE(qobject_cast<AvatarFigureView*>(person.figure()), nullptr);
    EXPECT_EQ(qobject_cast<AvatarFigureView*>(person.figure())->figure().avatar(), Avatar::normalized(human()));
}

// Today's own row and people rows and the settings' character row draw the
// person in the look the pixel world switch chooses.
TEST_F(FigureSwitchTest, TodayAndTheCharacterRowFollowThePixelWorld)
{
    MemberPresence anna;
    anna.userId = QStringLiteral("u2");
    anna.name = QStringLiteral("Anna");
    anna.avatar = human();
    anna.mode = PresenceMode::work;
    const TodayPeopleSection::Own own{PresenceState{}, human(), {}};
    TodayPeopleSection people(QStringLiteral("People"), own, {anna}, {});
    CharacterRow character(human(), {});
    EXPECT_EQ(people.findChildren<PixelAvatarView*>().size(), 0);
    EXPECT_EQ(people.findChildren<AvatarFigureView*>().size(), 2);
    PixelWorldSetting::setEnabled(true);
    EXPECT_EQ(people.findChildren<PixelAvatarView*>().size(), 2);
    EXPECT_EQ(character.findChildren<PixelAvatarView*>().size(), 1);
    PixelWorldSetting::setEnabled(false);
    // One and not two: going back does not leave an earlier drawn figure behind in the row.
    EXPECT_EQ(character.findChildren<AvatarFigureView*>().size(), 1);
}

}  // namespace pixel_avatar_view_test
