/*
 * Drives the real pet editor with mouse clicks, finding its buttons by object name, and reads the
 * result from the PetTraits the editor writes to, from the marks and from the pictures. The first
 * tests hold the editor alone and cover taps, an unknown look and the switch between the drawn and
 * the pixel face. The last one uses the editor inside a person sheet and follows a look through a
 * refused and an accepted save to the body of the request.
 */
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/world/room/PetBuildCard.h"
#include "DozudOru/world/room/PetCoatSwatch.h"
#include "DozudOru/world/room/PetEditorView.h"
#include "DozudOru/world/room/PetOptionChip.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/ui/PetFigureView.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

namespace pet_editor_test {

using namespace app_data_fixture;

// A request without a body gives an empty object here, so a later comparison fails instead of
// reading a missing optional.
QJsonObject bodyOf(const ZazorClient::Request& request)
{
    return QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
}

class PetEditorTest : public AppDataTest {
protected:
    // Looks the button up anew at each call, so callers need not hold a pointer while the form
    // changes. A missing name fails the test but does not end it, and the caller gets null.
    QAbstractButton* option(QWidget& root, const QString& name)
    {
        auto* found = root.findChild<QAbstractButton*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    void tap(QWidget& root, const QString& name)
    {
        if (QAbstractButton* found = option(root, name))
            QTest::mouseClick(found, Qt::LeftButton);
    }
    // The three option widgets each have their own isSelected, so the class has to be found first.
    // Null or some other button counts as not selected; a new class of option widget needs its own
    // branch here, or it will read as unselected.
    bool selected(QWidget& root, const QString& name)
    {
        QAbstractButton* found = option(root, name);
        if (auto* chip = qobject_cast<PetOptionChip*>(found))
            return chip->isSelected();
        if (auto* swatch = qobject_cast<PetCoatSwatch*>(found))
            return swatch->isSelected();
        if (auto* card = qobject_cast<PetBuildCard*>(found))
            return card->isSelected();
        return false;
    }
    // Hidden cards are left out; isHidden asks about the card itself and not about its parents.
    // The ten characters of the prefix are cut off, pet.build.low giving low, and the order is
    // that of findChildren, which the comparisons rely on.
    QStringList builds(QWidget& root)
    {
        QStringList shown;
        for (PetBuildCard* card : root.findChildren<PetBuildCard*>()) {
            if (!card->isHidden())
                shown << card->objectName().mid(QStringLiteral("pet.build.").size());
        }
        return shown;
    }
};

// Taps write whole looks that later taps build on; the marks and the
// build pictures follow the stored look.
TEST_F(PetEditorTest, TapsWriteTheLookAndTheFormFollowsIt)
{
    PetTraits traits{1, "cat", "fluffy", "#C9A67C", "stripes", "bow"};
    // The editor writes into this very variable, which therefore has to outlive it.
    PetEditorView editor(traits);
    int edits = 0;
    QObject::connect(&editor, &PetEditorView::edited, [&edits] { ++edits; });
    editor.show();
    EXPECT_EQ(editor.currentLayout(), PetEditorLayout::drawn);
    EXPECT_EQ(builds(editor), (QStringList{"plain", "fold", "fluffy", "slim"}));
    EXPECT_TRUE(selected(editor, "pet.build.fluffy"));
    EXPECT_TRUE(selected(editor, "pet.coat.#C9A67C"));

    tap(editor, "pet.kind.dog");
    EXPECT_EQ(traits, (PetTraits{1, "dog", "perky", "#C9A67C", "stripes", "bow"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(builds(editor), (QStringList{"perky", "floppy", "low", "shaggy"}));
    EXPECT_TRUE(selected(editor, "pet.kind.dog"));
    EXPECT_FALSE(selected(editor, "pet.kind.cat"));
    tap(editor, "pet.build.low");
    // Tapping the kind already chosen counts as an edit too and puts the build back from low to
    // perky, which is why perky and five edits are expected below.
    tap(editor, "pet.kind.dog");
    tap(editor, "pet.coat.#2B211B");
    tap(editor, "pet.accessory.none");
    EXPECT_EQ(traits, (PetTraits{1, "dog", "perky", "#2B211B", "stripes", "none"}));
    EXPECT_EQ(edits, 5);
    // A card pictures the stored look with its own build put in: traits holds perky, while the
    // shaggy card shows shaggy with the new coat and no accessory.
    auto* picture = qobject_cast<PetFigureView*>(static_cast<PetBuildCard*>(option(editor, "pet.build.shaggy"))->figure());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->figure().pet(), (PetTraits{1, "dog", "shaggy", "#2B211B", "stripes", "none"}));
}

// A look the catalogue does not know shows nothing chosen where it is
// invalid and no builds; the first tap repairs it whole.
TEST_F(PetEditorTest, AnUnknownLookIsShownAsACatAndRepairedAtTheFirstTap)
{
    PetTraits traits{1, "fish", "fold", "#c9a67c", "patches", "hat"};
    PetEditorView editor(traits);
    editor.show();
    EXPECT_TRUE(builds(editor).isEmpty());
    for (const char* kind : {"cat", "dog", "bird", "rodent", "rabbit", "reptile", "horse", "farm"})
        EXPECT_FALSE(selected(editor, QStringLiteral("pet.kind.") + kind)) << kind;
    EXPECT_FALSE(selected(editor, "pet.coat.#C9A67C"));
    EXPECT_TRUE(selected(editor, "pet.pattern.patches"));
    auto* preview = editor.findChild<PetFigureView*>("pet.preview");
    ASSERT_TRUE(preview);
    // The preview draws a repaired copy: fish becomes cat and the lower-case coat becomes #8A7B6E,
    // while the marks above still follow the stored text.
    EXPECT_EQ(preview->figure().pet().kind, "cat");
    EXPECT_EQ(preview->figure().pet().coat, "#8A7B6E");

    tap(editor, "pet.coat.#2B211B");
    // The build fold survives because a cat has it; the accessory hat is not known and becomes
    // none.
    EXPECT_EQ(traits, (PetTraits{1, "cat", "fold", "#2B211B", "patches", "none"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(builds(editor).size(), 4);
    EXPECT_TRUE(selected(editor, "pet.build.fold"));
}

// The pixel-world setting switches the face as it changes while the
// editor shows, and is read again whenever the editor is looked at anew;
// the look itself stays.
TEST_F(PetEditorTest, ThePixelWorldSettingSwitchesTheFaceAndKeepsTheLook)
{
    PetTraits traits{1, "rabbit", "lop", "#C9A67C", "plain", "none"};
    const PetTraits before = traits;
    PetEditorView editor(traits);
    editor.show();
    ASSERT_EQ(editor.currentLayout(), PetEditorLayout::drawn);
    EXPECT_EQ(option(editor, "pet.coat.#C9A67C")->accessibleName(), "#C9A67C");
    EXPECT_FALSE(option(editor, "pet.coat.#C9A67C")->isCheckable());
    EXPECT_TRUE(option(editor, "pet.build.lop")->accessibleName().isEmpty());

    // No turn of the event loop comes between the setting and the check, so the shown editor has
    // to follow at once.
    PixelWorldSetting::setEnabled(true);
    EXPECT_EQ(editor.currentLayout(), PetEditorLayout::pixel);
    PixelWorldSetting::setEnabled(false);
    EXPECT_EQ(editor.currentLayout(), PetEditorLayout::drawn);

    // Written straight to the store, past setEnabled, so the editor is expected to find it when it
    // is shown again.
    defaults->setValue("world.pixel.enabled", true);
    editor.hide();
    editor.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.currentLayout(), PetEditorLayout::pixel);
    EXPECT_EQ(traits, before);
    EXPECT_EQ(builds(editor), (QStringList{"upright", "lop", "dwarf"}));
    EXPECT_TRUE(option(editor, "pet.coat.#C9A67C")->isChecked());
    EXPECT_EQ(option(editor, "pet.build.lop")->accessibleName(), "lop");
    EXPECT_TRUE(option(editor, "pet.kind.rabbit")->isChecked());
    // The pixel face draws the pet as sprites: the preview moves, the
    // builds are still portraits.
    auto* sprite = editor.findChild<PixelAvatarView*>("pet.preview");
    // Both faces name their preview pet.preview; the class asked for tells which face is up.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(std::get<PetTraits>(sprite->subject()).kind, "rabbit");
    auto* lop = qobject_cast<PixelAvatarView*>(static_cast<PetBuildCard*>(option(editor, "pet.build.lop"))->figure());
    ASSERT_TRUE(lop);
    EXPECT_EQ(std::get<PetTraits>(lop->subject()).build, "lop");

    // A tap reads the setting too.
    defaults->setValue("world.pixel.enabled", false);
    tap(editor, "pet.pattern.bib");
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.currentLayout(), PetEditorLayout::drawn);
    EXPECT_EQ(traits.pattern, "bib");
    EXPECT_TRUE(selected(editor, "pet.pattern.bib"));
}

// The person sheet of a pet designs its look in its own copy: the save
// sends it, a refused save keeps it with the cause; other kinds show no
// pet editor.
TEST_F(PetEditorTest, ThePersonSheetSendsThePetLookAndKeepsItOnFailure)
{
    std::unique_ptr<AppData> data = account();
    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    const Person barsik = Person::fromJson(QJsonDocument::fromJson(
        R"({"id":"p1","circleId":"k1","kind":"pet","name":"Barsik",
            "pet":{"v":1,"kind":"cat","build":"plain","coat":"#8A7B6E","pattern":"plain","accessory":"none"}})").object());
    int changed = 0;
    // The callback just counts, so the 0 and the 1 checked below tell a refused save from an
    // accepted one.
    PersonSheet sheet(data->client(), circle, barsik, true, [&changed]() -> QCoro::Task<> {
        ++changed;
        co_return;
    });
    sheet.show();
    auto* editor = sheet.findChild<PetEditorView*>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisibleTo(&sheet));
    tap(sheet, "pet.kind.dog");
    tap(sheet, "pet.coat.#D9774A");

    service.answer("PATCH /api/v1/circles/k1/persons/p1", 500, R"({"error":{"code":"down","message":"Try later"}})");
    QTest::mouseClick(sheet.findChild<QAbstractButton*>("person.save"), Qt::LeftButton);
    settle();
    EXPECT_EQ(changed, 0);
    auto* alert = sheet.findChild<QMessageBox*>("person.error");
    ASSERT_TRUE(alert);
    alert->findChild<QAbstractButton*>("person.error.ok")->click();
    settle();
    EXPECT_TRUE(selected(sheet, "pet.kind.dog"));
    EXPECT_TRUE(selected(sheet, "pet.coat.#D9774A"));

    // Without this the refused request would still be in the list and the count below would be 2.
    service.requests.clear();
    service.answer("PATCH /api/v1/circles/k1/persons/p1", 200,
                   R"({"id":"p1","circleId":"k1","kind":"pet","name":"Barsik"})");
    QTest::mouseClick(sheet.findChild<QAbstractButton*>("person.save"), Qt::LeftButton);
    settle();
    ASSERT_EQ(service.requests.size(), 1);
    // The second answer carries no pet, so the look is read from the request. The build perky was
    // not tapped: it came with the tap on dog.
    EXPECT_EQ(bodyOf(service.requests.first()).value("pet").toObject(),
              (QJsonObject{{"v", 1}, {"kind", "dog"}, {"build", "perky"}, {"coat", "#D9774A"}, {"pattern", "plain"},
                           {"accessory", "none"}}));
    EXPECT_EQ(changed, 1);

    PersonSheet adult(data->client(), circle, std::nullopt, true, []() -> QCoro::Task<> { co_return; });
    adult.show();
    // The editor is present in this sheet as well, just hidden; isVisibleTo asks about it relative
    // to the sheet.
    EXPECT_FALSE(adult.findChild<PetEditorView*>()->isVisibleTo(&adult));
    tap(adult, "person.kind.pet");
    EXPECT_TRUE(adult.findChild<PetEditorView*>()->isVisibleTo(&adult));
}

}  // namespace pet_editor_test
