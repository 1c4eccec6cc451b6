/*
 * Checks the avatar editor in two layers: first the edit actions alone, then the whole view in its
 * pixel and classic layouts. Both work on an avatar owned by the test and reached through a
 * binding, so an edit travels from a button through the actions to the owner's setter, and the
 * view rebuilds from what the getter returns. Counting the setter calls shows whether a tap wrote
 * once, twice or not at all. Rebuilding may wait for the event loop, so the view tests process
 * events after a click or a layout switch before they look again.
 */
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/avatar/AvatarEditorView.h"
#include "DozudOru/avatar/AvatarOptionButton.h"
#include "DozudOru/avatar/AvatarPresetTile.h"
#include "DozudOru/settings/ChoiceChip.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "api/records/WireWords.h"
#include "ZazorKit/figures/Avatar.h"
#include "l10n/engine/L10n.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <algorithm>

#include <gtest/gtest.h>

namespace avatar_editor_test {

// Gives the tests a known starting avatar; the index counts from 0 and must lie within the presets
// of that style.
AvatarTraits preset(AvatarStyle style, int i = 0)
{
    return Avatar::presets(style).at(i);
}

// The avatar a host owns, with every write counted.
struct Owned {
    AvatarTraits value;
    // Counts calls of the setter, not changes: writing the same value again still adds one. The
    // tests for repeated and ineffective taps rely on this.
    int writes = 0;
    // Both functions capture this object, so it must stay where it is for as long as the actions
    // or the view use the binding. The getter hands out a copy, and a change reaches the owner
    // through the setter alone.
    AvatarBinding binding()
    {
        return {[this] { return value; }, [this](const AvatarTraits& next) {
                    value = next;
                    ++writes;
                }};
    }
};

TEST(AvatarEditActions, EachEditWritesOnceAndNormalises)
{
    AvatarTraits human = preset(AvatarStyle::human);
    // A version other than 1 in the starting avatar makes it visible that an edit rewrites the
    // version. Applying a preset replaces the whole value, so the 5 disappears there too.
    human.v = 5;
    AvatarTraits fox = preset(AvatarStyle::animal);
    // This differs from #D9774A, the fur that a switch to the animal style gives, so an edit that
    // wrongly reset the fur would show.
    fox.skin = "#E9E2DA";  // a fur colour stays
    AvatarTraits bare = preset(AvatarStyle::human);
    bare.hair.reset();

    struct Case {
        const char* name;
        AvatarTraits start;
        std::function<void(AvatarEditActions&)> tap;
        // Lists just the fields that should differ from the start. An empty function therefore
        // means that the written value equals the old one.
        std::function<void(AvatarTraits&)> expected;  // applied to `start`
    };
    const Case cases[] = {
        {"a field edit writes version 1", human, [](auto& a) { a.setAccessory(AvatarAccessory::cap); },
         [](AvatarTraits& e) {
             e.v = 1;
             e.accessory = AvatarAccessory::cap;
         }},
        {"animal style: a fox without hair on the first fur", human, [](auto& a) { a.setStyle(AvatarStyle::animal); },
         [](AvatarTraits& e) {
             e.v = 1;
             e.style = AvatarStyle::animal;
             e.animal = AvatarAnimal::fox;
             // Hair and its colour have to go together, since an animal has neither; the human
             // skin is replaced because the animal palette is a different one.
             e.hair.reset();
             e.hairColor.reset();
             e.skin = "#D9774A";
         }},
        {"human style on an animal: short dark hair, no animal", fox, [](auto& a) { a.setStyle(AvatarStyle::human); },
         [](AvatarTraits& e) {
             // The way back has to fill in what an animal lacks: hair and hair colour get
             // defaults, and the fur colour gives way to a human skin.
             e.style = AvatarStyle::human;
             e.animal.reset();
             e.hair = AvatarHair::_short;
             e.hairColor = "#2B211B";
             e.skin = "#F6D3B5";
         }},
        {"hair on an animal is cleared again", fox, [](auto& a) { a.setHair(AvatarHair::bob); }, [](AvatarTraits&) {}},
        {"an animal on a human is cleared again", preset(AvatarStyle::human),
         [](auto& a) { a.setAnimal(AvatarAnimal::cat); }, [](AvatarTraits&) {}},
        {"the chosen style again gives missing hair", bare, [](auto& a) { a.setStyle(AvatarStyle::human); },
         [](AvatarTraits& e) { e.hair = AvatarHair::_short; }},
        {"a skin outside the palette goes at any edit", [] {
             // Built in place by a function called at once, because the row needs a preset with
             // one field changed. The lower-case letters make the colour count as outside the
             // palette, so an edit of the top alone also turns the skin into #F6D3B5.
             AvatarTraits t = preset(AvatarStyle::human);
             t.skin = "#f6d3b5";
             return t;
         }(),
         [](auto& a) { a.setTopColor("#5A9830"); },
         [](AvatarTraits& e) {
             e.skin = "#F6D3B5";
             e.top = "#5A9830";
         }},
        {"an outfit", preset(AvatarStyle::human), [](auto& a) { a.setOutfit(AvatarOutfit::dress); },
         [](AvatarTraits& e) { e.outfit = AvatarOutfit::dress; }},
        {"a preset is written unchanged", human, [](auto& a) { a.applyPreset(preset(AvatarStyle::bean, 3)); },
         [](AvatarTraits& e) { e = preset(AvatarStyle::bean, 3); }},
    };
    for (const Case& test : cases) {
        // A new owner for each row starts the write count at 0 and keeps one row's edit out of the
        // next.
        Owned owned{test.start};
        AvatarEditActions actions(owned.binding());
        test.tap(actions);
        AvatarTraits expected = test.start;
        test.expected(expected);
        EXPECT_EQ(owned.value, expected) << test.name;
        // One write is expected even where normalising undoes the edit, as with hair on an animal:
        // the value stays the same but the setter is still called.
        EXPECT_EQ(owned.writes, 1) << test.name;
    }
}

TEST(AvatarEditActions, TheDiceKeepTheStyleAndGiveAConsistentAvatar)
{
    for (AvatarStyle style : {AvatarStyle::human, AvatarStyle::animal, AvatarStyle::bean}) {
        Owned owned{preset(style, 2)};
        AvatarEditActions actions(owned.binding());
        // The result is random, so one roll would prove little. Each roll starts from the avatar
        // the previous one left, which also checks that the style does not drift over twenty
        // rolls.
        for (int roll = 0; roll < 20; ++roll) {
            actions.randomize();
            EXPECT_EQ(owned.value.style, style);
            EXPECT_EQ(owned.value.v, 1);
            // Normalising a consistent avatar changes nothing, so equality here means the roll
            // left no field that contradicts another.
            EXPECT_EQ(owned.value, Avatar::normalized(owned.value));
            if (style == AvatarStyle::animal) {
                EXPECT_FALSE(owned.value.hair);
                EXPECT_TRUE(Avatar::furColors().contains(owned.value.skin));
            } else {
                EXPECT_TRUE(owned.value.hair);
                EXPECT_TRUE(Avatar::hairColors().contains(*owned.value.hairColor));
                EXPECT_TRUE(owned.value.outfit);
            }
        }
    }
}

class AvatarEditorViewTest : public ::testing::Test {
protected:
    // The settings file lies in this folder, so the folder is declared first and outlives the
    // settings object.
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    Owned owned{preset(AvatarStyle::human)};

    void SetUp() override
    {
        // Points the application's settings at the temporary file for the length of a test.
        // TearDown takes the pointer back before the member it refers to is destroyed.
        UserDefaults::setStandard(&defaults);
        L10n::configure(QStringLiteral("en"), {});
    }
    void TearDown() override { UserDefaults::setStandard(nullptr); }

    // Sets the layout and the avatar before the view is built, so its first build already shows
    // both. The value is assigned directly and not through the binding, so the write count is left
    // as it was.
    std::unique_ptr<AvatarEditorView> editor(bool pixel, const AvatarTraits& traits)
    {
        PixelWorldSetting::setEnabled(pixel);
        owned.value = traits;
        return std::make_unique<AvatarEditorView>(owned.binding());
    }
    static QStringList checked(const AvatarEditorView& view, const QString& row)
    {
        QStringList out;
        QWidget* box = view.findChild<QWidget*>("avatar.row." + row);
        if (!box)
            return {"missing"};
        for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->isChecked())
                out.append(button->objectName());
        return out;
    }
    static void click(AvatarEditorView& view, const QString& name)
    {
        auto* button = view.findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
        // A click can make the view rebuild its rows; running the events here lets callers look at
        // the new ones straight away.
        QApplication::processEvents();
    }
};

TEST_F(AvatarEditorViewTest, EachLayoutShowsTheRowsOfTheStyle)
{
    AvatarTraits elder = preset(AvatarStyle::human, 3);
    // The rows for an elder depend on this age, so the test stops if the preset no longer has it.
    ASSERT_EQ(elder.age, AvatarAge::elder);
    struct Case {
        const char* name;
        bool pixel;
        AvatarTraits traits;
        // The order counts as well as the content. Age, for instance, comes last in the pixel
        // layout but right after the style in the classic one, which has no outfit row.
        QStringList rows;
    };
    const Case cases[] = {
        {"pixel human", true, preset(AvatarStyle::human),
         {"preview", "style", "presets", "hair", "hairColor", "skin", "outfit", "top", "accessory", "age"}},
        {"pixel elder has no hair colour", true, elder,
         {"preview", "style", "presets", "hair", "skin", "outfit", "top", "accessory", "age"}},
        {"pixel animal", true, preset(AvatarStyle::animal),
         {"preview", "style", "presets", "animal", "skin", "outfit", "top", "accessory", "age"}},
        {"pixel bean: five rows", true, preset(AvatarStyle::bean), {"preview", "style", "presets", "top", "age"}},
        {"classic elder keeps the hair colour", false, elder,
         {"preview", "style", "age", "presets", "hair", "accessory", "skin", "hairColor", "top"}},
        {"classic animal", false, preset(AvatarStyle::animal),
         {"preview", "style", "age", "presets", "animal", "accessory", "skin", "top"}},
        {"classic bean", false, preset(AvatarStyle::bean),
         {"preview", "style", "age", "presets", "hair", "accessory", "skin", "hairColor", "top"}},
    };
    for (const Case& test : cases) {
        auto view = editor(test.pixel, test.traits);
        EXPECT_EQ(view->rows(), test.rows) << test.name;
        EXPECT_EQ(view->pixelLayout(), test.pixel) << test.name;
    }
    // A bean's colour row has the plain title.
    auto bean = editor(true, preset(AvatarStyle::bean));
    QStringList titles;
    for (const QLabel* label : bean->findChild<QWidget*>("avatar.row.top")->findChildren<QLabel*>())
        titles.append(label->text());
    EXPECT_EQ(titles, QStringList{"Colour"});
}

TEST_F(AvatarEditorViewTest, MarksFollowTheSpecExactly)
{
    AvatarTraits traits = preset(AvatarStyle::human, 1);  // no outfit
    // Each field here tests a different kind of mismatch: a missing outfit is shown as the
    // T-shirt, missing hair marks nothing, and a colour in other letter case matches no swatch.
    // Together they also keep the avatar from matching a preset.
    traits.hair.reset();
    traits.top = "#b04e2a";  // differs only in letter case
    auto view = editor(true, traits);
    EXPECT_EQ(checked(*view, "outfit"), QStringList{"avatar.outfit.tee"});
    EXPECT_EQ(checked(*view, "hair"), QStringList{});
    EXPECT_EQ(checked(*view, "top"), QStringList{});
    EXPECT_EQ(checked(*view, "skin"), QStringList{"avatar.skin.#EBBE98"});
    EXPECT_EQ(checked(*view, "presets"), QStringList{});

    // The T-shirt shown as chosen is still written when tapped.
    click(*view, "avatar.outfit.tee");
    EXPECT_EQ(owned.value.outfit, AvatarOutfit::tee);
    EXPECT_EQ(owned.writes, 1);
}

// Screen readers hear the chosen state in the pixel layout only: the
// classic chips and round swatches draw their mark but are read by their
// text alone.
TEST_F(AvatarEditorViewTest, OnlyThePixelLayoutAnnouncesTheChosenEntry)
{
    AvatarTraits traits = preset(AvatarStyle::human);
    traits.accessory = AvatarAccessory::cap;
    for (const bool pixel : {true, false}) {
        SCOPED_TRACE(pixel ? "pixel" : "classic");
        auto view = editor(pixel, traits);
        for (const QString& name : {QStringLiteral("avatar.accessory.cap"), "avatar.skin." + traits.skin}) {
            auto* entry = view->findChild<QAbstractButton*>(name);
            ASSERT_NE(entry, nullptr) << name.toStdString();
            // Asks Qt's accessibility layer instead of the button, because that is what a screen
            // reader gets.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(entry);
            EXPECT_EQ(face->state().checkable, pixel) << name.toStdString();
            EXPECT_EQ(face->state().checked, pixel) << name.toStdString();
        }
        if (!pixel) {
            EXPECT_TRUE(view->findChild<ChoiceChip*>("avatar.accessory.cap")->isMarked());
            EXPECT_FALSE(view->findChild<ChoiceChip*>("avatar.accessory.bow")->isMarked());
            EXPECT_TRUE(view->findChild<AvatarOptionButton*>("avatar.skin." + traits.skin)->isMarked());
        }
    }
}

TEST_F(AvatarEditorViewTest, TheAnimalsSegmentRebuildsRowsPaletteAndPresets)
{
    auto view = editor(true, preset(AvatarStyle::human));
    click(*view, "avatar.style.animal");
    EXPECT_EQ(owned.value.style, AvatarStyle::animal);
    EXPECT_EQ(view->rows(),
              (QStringList{"preview", "style", "presets", "animal", "skin", "outfit", "top", "accessory", "age"}));
    // One fur colour that must have arrived and one human skin that must have gone show that the
    // palette was replaced and not extended.
    EXPECT_NE(view->findChild<QWidget*>("avatar.skin.#9A6B4E"), nullptr);
    EXPECT_EQ(view->findChild<QWidget*>("avatar.skin.#EBBE98"), nullptr);
    auto* first = view->findChild<AvatarPresetTile*>("avatar.preset.0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->preset(), preset(AvatarStyle::animal));
    EXPECT_EQ(first->accessibleName(), "Ready-made 1");
    // Object names count from 0 and spoken names from 1, so tile 2 is read as "Ready-made 3".
    EXPECT_EQ(view->findChild<AvatarPresetTile*>("avatar.preset.2")->accessibleName(), "Ready-made 3");

    // A preset tile, a swatch and the dice each write through the binding.
    click(*view, "avatar.preset.2");
    EXPECT_EQ(owned.value, preset(AvatarStyle::animal, 2));
    click(*view, "avatar.skin.#8A7B6E");
    EXPECT_EQ(owned.value.skin, "#8A7B6E");
    // The clicks above have already written, so the dice are measured by the difference and not by
    // the total.
    const int before = owned.writes;
    click(*view, "avatar.random");
    EXPECT_EQ(owned.writes, before + 1);
    EXPECT_EQ(owned.value.style, AvatarStyle::animal);
}

TEST_F(AvatarEditorViewTest, SwitchingThePixelWorldSwapsTheLayoutAndKeepsTheSpec)
{
    auto view = editor(false, preset(AvatarStyle::human));
    EXPECT_NE(view->findChild<QWidget*>("avatar.classic"), nullptr);
    // The outfit row belongs to the pixel layout, so its absence confirms that the view started
    // out classic.
    EXPECT_EQ(view->findChild<QWidget*>("avatar.outfit.tee"), nullptr);
    PixelWorldSetting::setEnabled(true);
    QApplication::processEvents();
    EXPECT_TRUE(view->pixelLayout());
    EXPECT_NE(view->findChild<PixelAvatarView*>("avatar.preview.figure"), nullptr);
    EXPECT_EQ(view->findChild<QWidget*>("avatar.preview")->accessibleName(), "Your character: blinks and waves");
    // Swapping the layout reads the avatar but must not write it; a write here would reach the
    // host without the user having edited anything.
    EXPECT_EQ(owned.writes, 0);
    EXPECT_EQ(owned.value, preset(AvatarStyle::human));

    // Classic chips call the same actions.
    PixelWorldSetting::setEnabled(false);
    QApplication::processEvents();
    click(*view, "avatar.hair.curly");
    EXPECT_EQ(owned.value.hair, AvatarHair::curly);
}

TEST_F(AvatarEditorViewTest, ADoubleClickOnAChipWritesTwiceAndNeverCrashes)
{
    auto view = editor(true, preset(AvatarStyle::human));
    auto* chip = view->findChild<QAbstractButton*>("avatar.accessory.cap");
    ASSERT_NE(chip, nullptr);
    // No events run between the two clicks, so the same button has to survive the first one even
    // though that pick calls for a rebuild. After the events have run the pointer is no longer
    // used, and the row is looked up afresh.
    chip->click();
    chip->click();
    QApplication::processEvents();
    EXPECT_EQ(owned.writes, 2);
    EXPECT_EQ(checked(*view, "accessory"), QStringList{"avatar.accessory.cap"});
}

// Every row is one line that scrolls sideways without bars: in the pixel
// layout 6 apart with 2 all round, in the classic one 8 apart with 2 above
// and below. A row scrolled to its end stays there when a pick builds the
// panel anew.
TEST_F(AvatarEditorViewTest, RowsScrollSidewaysInOneLineAndStayScrolledAcrossAPick)
{
    struct Case {
        const char* name;
        bool pixel;
        int spacing;
        QMargins margins;
    };
    const Case cases[] = {
        {"pixel", true, 6, QMargins(2, 2, 2, 2)},
        {"classic", false, 8, QMargins(0, 2, 0, 2)},
    };
    for (const Case& test : cases) {
        auto view = editor(test.pixel, preset(AvatarStyle::human));
        // The width is kept narrow so that the hair entries overflow it. The view must also be
        // shown, since positions and scroll ranges are settled by the layout.
        view->resize(260, 900);
        view->show();
        QApplication::processEvents();
        // Searches anew at each call, because a pick replaces the strip and would leave a stored
        // pointer dangling.
        const auto strip = [&] { return view->findChild<HorizontalStrip*>("avatar.strip.hair"); };
        ASSERT_NE(strip(), nullptr) << test.name;
        EXPECT_EQ(strip()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << test.name;
        EXPECT_EQ(strip()->row()->spacing(), test.spacing) << test.name;
        EXPECT_EQ(strip()->row()->contentsMargins(), test.margins) << test.name;
        QList<int> tops;
        for (const QAbstractButton* entry : strip()->widget()->findChildren<QAbstractButton*>())
            tops.append(entry->geometry().center().y());
        ASSERT_GT(tops.size(), 3) << test.name;
        // All entries share the first one's vertical centre exactly when the count of equal values
        // reaches the size of the list. The check for more than three entries keeps this from
        // passing on a nearly empty row.
        EXPECT_EQ(std::count(tops.begin(), tops.end(), tops.first()), tops.size()) << test.name << ": one line";
        QScrollBar* bar = strip()->horizontalScrollBar();
        // Without room to scroll, the position would be 0 before and after the pick and the last
        // check would prove nothing.
        ASSERT_GT(bar->maximum(), 0) << test.name << ": wider than the panel";
        bar->setValue(bar->maximum());
        const int end = bar->value();
        click(*view, QStringLiteral("avatar.hair.") + toRaw(Avatar::hairParts().last()));
        QApplication::processEvents();
        ASSERT_EQ(owned.value.hair, Avatar::hairParts().last()) << test.name;
        // Reads the bar of the rebuilt strip, not the one stored before the click, and expects the
        // same offset there.
        EXPECT_EQ(strip()->horizontalScrollBar()->value(), end) << test.name;
    }
}

}  // namespace avatar_editor_test
