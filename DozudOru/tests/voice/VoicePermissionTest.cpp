/*
 * Drives the voice permission sheet, the language picker and the inbox chip as widgets over an
 * in-memory recognizer and a settings file in a temporary folder. The fixture installs those fakes
 * as process-wide state, so a test changes them or the stored locale and then reads what the
 * static functions or the widgets make of it. Mouse clicks and an emitted signal stand for the
 * user, and counters captured by reference show which callback ran. A test that switches the
 * interface language may leave it so, because each setup puts English back.
 */
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/voice/VoiceInboxChip.h"
#include "DozudOru/voice/VoiceLanguagePicker.h"
#include "DozudOru/voice/VoicePermission.h"
#include "DozudOru/voice/VoicePermissionRow.h"
#include "DozudOru/voice/VoicePermissionSheet.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "design-system/ZazorButton.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Voice.h"
#include "testing/InMemorySpeechRecognizer.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace voice_permission_test {

using State = VoicePermission::State;

class VoicePermissionTest : public ::testing::Test {
protected:
    // Must stay above defaults: members are built in this order, so the path exists for the
    // settings, and destroyed in reverse, so QSettings writes its pending changes before the
    // folder object goes.
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    std::shared_ptr<InMemorySpeechRecognizer> recognizer = std::make_shared<InMemorySpeechRecognizer>();
    VoicePlatform::Microphone mic = VoicePlatform::Microphone::undetermined;

    void SetUp() override
    {
        UserDefaults::setStandard(&defaults);
        L10n::configure(QStringLiteral("en"), {});
        // The microphone is read through this at each call, so a test can change mic later without
        // installing the platform again.
        VoicePlatform::setShared({{}, [this] { return mic; }, recognizer});
    }
    void TearDown() override
    {
        // The installed callback and settings pointer refer to this fixture, so both are dropped
        // before its members are destroyed.
        VoicePlatform::setShared({});
        UserDefaults::setStandard(nullptr);
    }
};

TEST_F(VoicePermissionTest, TheSpeechLocaleFollowsThePickThenTheInterfaceLanguage)
{
    recognizer->locales = {QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("en_AU")};
    // en_US comes first in the list, yet English resolves to en_AU: the first match is not simply
    // taken.
    EXPECT_EQ(VoicePermission::speechLocale(), QStringLiteral("en_AU"));
    L10n::configure(QStringLiteral("ru"), {});
    EXPECT_EQ(VoicePermission::speechLocale(), QStringLiteral("ru_RU"));
    // The recognizer offers no Kazakh locale, so the system's own is used.
    L10n::configure(QStringLiteral("kk"), {});
    EXPECT_EQ(VoicePermission::speechLocale(), QLocale::system().name());
    // A stored empty string counts as no pick and gives the same result as a missing key.
    defaults.setValue(VoicePermission::localeKey, QString());
    EXPECT_EQ(VoicePermission::speechLocale(), QLocale::system().name());
    // A stored pick is returned as it is, even when the recognizer does not list it.
    defaults.setValue(VoicePermission::localeKey, QStringLiteral("xx_YY"));
    EXPECT_EQ(VoicePermission::speechLocale(), QStringLiteral("xx_YY"));
}

TEST_F(VoicePermissionTest, ContinueWaitsForBothPermissions)
{
    recognizer->answer = SpeechRecognizer::Authorization::undetermined;
    // With the microphone granted from the start, speech alone keeps the button off, so one change
    // further down enables it.
    mic = VoicePlatform::Microphone::granted;
    EXPECT_FALSE(VoicePermission::isReady());
    bool ready = false;
    int settings = 0;
    VoicePermissionSheet sheet([&] { ready = true; }, [&] { ++settings; });
    sheet.show();
    EXPECT_FALSE(sheet.continueButton()->isEnabled());
    EXPECT_EQ(sheet.continueButton()->kind(), ZazorButtonStyle::Kind::secondary);

    // A dismissed prompt counts as a refusal; a refused row opens the settings.
    QTest::mouseClick(sheet.speechRow(), Qt::LeftButton);
    EXPECT_EQ(sheet.speechRow()->state(), State::denied);
    EXPECT_EQ(sheet.speechRow()->findChild<QLabel*>("voice.permission.hint")->text(), L10n::Voice::Permission::denied());
    QTest::mouseClick(sheet.speechRow(), Qt::LeftButton);
    EXPECT_EQ(settings, 1);

    // Granted in the settings: seen on the way back.
    recognizer->state = SpeechRecognizer::Authorization::granted;
    sheet.reread();
    EXPECT_TRUE(sheet.continueButton()->isEnabled());
    EXPECT_EQ(sheet.continueButton()->kind(), ZazorButtonStyle::Kind::primary);
    QTest::mouseClick(sheet.continueButton(), Qt::LeftButton);
    EXPECT_TRUE(ready);
}

TEST_F(VoicePermissionTest, ThePickerKeepsAStoredLocaleItNoLongerOffers)
{
    recognizer->locales = {QStringLiteral("en_US"), QStringLiteral("ru_RU")};
    defaults.setValue(VoicePermission::localeKey, QStringLiteral("de_DE"));
    int changes = 0;
    VoiceLanguagePicker picker([&] { ++changes; });
    picker.show();
    QComboBox* menu = picker.menu();
    // Four rows: the one that stores an empty locale, the stored de_DE, then the two offered,
    // English at 2 and Russian at 3.
    ASSERT_EQ(menu->count(), 4);
    EXPECT_EQ(menu->currentData().toString(), QStringLiteral("de_DE"));
    EXPECT_EQ(menu->itemText(1), QStringLiteral("German (Germany)"));
    EXPECT_EQ(menu->itemText(3), QStringLiteral("Russian (Russia)"));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it by
    // hand.
    Q_EMIT menu->activated(0);
    // The key stays with an empty value instead of being removed. With de_DE no longer stored, its
    // row goes and four become three.
    EXPECT_EQ(defaults.value(VoicePermission::localeKey), QVariant(QString()));
    EXPECT_TRUE(defaults.contains(VoicePermission::localeKey));
    EXPECT_EQ(menu->count(), 3);
    EXPECT_EQ(changes, 1);
}

// Each locale is named in the interface language, whatever its own
// language; an identifier of no known language stands as it is.
TEST_F(VoicePermissionTest, ThePickerNamesLocalesInTheInterfaceLanguage)
{
    recognizer->locales = {QStringLiteral("en_US"), QStringLiteral("kk_KZ"), QStringLiteral("xx_YY")};
    const struct {
        const char* language;
        QStringList names;
    } cases[] = {
        {"en", {"English (United States)", "Kazakh (Kazakhstan)", "xx_YY"}},
        {"ru", {"английский (Соединенные Штаты)", "казахский (Казахстан)", "xx_YY"}},
        {"kk", {"ағылшын тілі (Америка Құрама Штаттары)", "қазақ тілі (Қазақстан)", "xx_YY"}},
    };
    for (const auto& c : cases) {
        L10n::configure(QString::fromLatin1(c.language), {});
        VoiceLanguagePicker picker([] {});
        picker.show();
        QStringList names;
        // Starts at 1 because row 0 is not a locale of the recognizer.
        for (int i = 1; i < picker.menu()->count(); ++i)
            names << picker.menu()->itemText(i);
        EXPECT_EQ(names, c.names) << c.language;
    }
    L10n::configure(QStringLiteral("en"), {});
}

TEST(VoiceInboxChip, OffersOneActionForTheQueue)
{
    L10n::configure(QStringLiteral("en"), {});
    int retried = 0, discarded = 0, reviewed = 0;
    VoiceInboxChip chip({[&] { ++retried; }, [&] { ++discarded; }, [&] { ++reviewed; }});
    // Review outranks parsing, and parsing outranks retry: with 1, true, 2 the chip shows review
    // although the other two are set as well.
    chip.setCounts(1, true, 2);
    EXPECT_EQ(chip.shows(), VoiceInboxChip::Shows::review);
    EXPECT_TRUE(chip.accessibleName().startsWith(L10n::Voice::inboxChip(1)));
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(reviewed, 1);
    chip.setCounts(0, true, 2);
    EXPECT_EQ(chip.shows(), VoiceInboxChip::Shows::parsing);
    QTest::mouseClick(&chip, Qt::LeftButton);
    // The sum is still 1 from the review click above, so a click during parsing ran neither
    // callback.
    EXPECT_EQ(retried + reviewed, 1);
    chip.setCounts(0, false, 3);
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(retried, 1);
    ASSERT_TRUE(chip.actions().contains(chip.discardAction()));
    chip.discardAction()->trigger();
    EXPECT_EQ(discarded, 1);
    chip.setCounts(0, false, 0);
    EXPECT_EQ(chip.shows(), VoiceInboxChip::Shows::nothing);
    EXPECT_TRUE(chip.actions().isEmpty());
}

}  // namespace voice_permission_test
