/*
 * Drives the wake card against a real model store kept in a temporary folder, and checks what the
 * user reads, what the buttons open and which analytics lines go out. The fixture pushes
 * catalogues and download states into the store with offer and downloading, and the tests then
 * find the card's buttons by object name and its labels by text. When the store changes under a
 * living card, the event loop gets a turn before the result is read. Wake events are collected as
 * short text lines in a list that the recorder fills.
 */
#include "DozudOru/assistant/view/VovuvadoWakeCard.h"
#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/models/DeviceModelStore.h"

#include "design-system/ZazorButton.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace vovuvado_wake_card_test {

// The digit is repeated 64 times, so models made with different digits differ in that field as
// well as in their id. The default size of 1000 is what the card writes as "1 KB".
AiConfig::DeviceModel model(const char* id, char digit, qint64 size = 1000)
{
    return {QString::fromUtf8(id), QUrl(QStringLiteral("https://models.test/m.gguf")), size, QString(64, QLatin1Char(digit)), 0,
            std::nullopt};
}

class VovuvadoWakeCardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare literal English texts, so the language has to be fixed before a card
        // is built.
        L10n::configure(QStringLiteral("en"), {});
        AppAnalytics::setRecorder([this](const QString& name, const QJsonObject& properties) {
            if (name != QStringLiteral("ai:wake"))
                return;
            // A line is the phase, followed by the option if there is one: phase "download" with
            // option "other" becomes "download other", while a cancel without an option stays
            // "cancel".
            QString line = properties.value(QStringLiteral("phase")).toString();
            if (properties.contains(QStringLiteral("option")))
                line += u' ' + properties.value(QStringLiteral("option")).toString();
            events.append(line);
        });
    }
    // The recorder captures the fixture, so it is replaced before the fixture goes away; otherwise
    // a later event would append to a destroyed list.
    void TearDown() override { AppAnalytics::setRecorder({}); }

    // Replaces the whole catalogue rather than adding to it: a second call with fewer models
    // withdraws the ones left out.
    void offer(QList<AiConfig::DeviceModel> models)
    {
        AiConfig config;
        config.deviceModels = std::move(models);
        store.update(config);
    }
    // Puts the store into the state of one running download, with the fraction between 0 and 1. An
    // empty id means that nothing is being downloaded, and the fraction is then ignored.
    void downloading(const QString& id, double fraction)
    {
        DeviceModelStore::Downloads downloads;
        if (!id.isEmpty())
            downloads.progress.insert(id, fraction);
        store.setDownloadState(downloads, {});
        // Lets the event loop run once, so that work the card has queued is done before a test
        // looks at it.
        QTest::qWait(0);
    }
    // The test's store has no downloads attached, so its button is held; it
    // is let go to see what a press reports.
    static void pressDownload(const VovuvadoWakeCard& card)
    {
        QAbstractButton* download = card.findChild<QAbstractButton*>(QStringLiteral("assistant.wake.download"));
        // A failed ASSERT leaves this helper but not the calling test; it is here to keep the null
        // pointer from being used below.
        ASSERT_NE(download, nullptr);
        EXPECT_FALSE(download->isEnabled());
        download->setEnabled(true);
        download->click();
    }
    // Returns null when no such child exists, which the tests also use to prove that a button is
    // gone. They look a button up again after a change instead of holding the pointer, because the
    // card's children come and go with the store's state.
    template <typename T = QAbstractButton>
    static T* find(const VovuvadoWakeCard& card, const QString& name)
    {
        return card.findChild<T*>(name);
    }
    static bool says(const VovuvadoWakeCard& card, const QString& text)
    {
        // The text must match in full. The card itself is never shown in these tests, so isVisible
        // would be false for all its labels; isVisibleTo asks whether the label would appear if
        // the card did.
        for (const QLabel* label : card.findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(&card))
                return true;
        return false;
    }

    // The order of these members matters: the settings file lies in the folder, and the store
    // refers to both, so it is built last and destroyed before them.
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    DeviceModelStore store{defaults, nullptr, [this] { return std::optional<QString>(folder.filePath(QStringLiteral("Models"))); }};
    QStringList events;
};

// The card follows the store: the recommended model starts chosen, another
// row moves the choice and the download's size without downloading, the
// download then says it was another; a download under way hides the choice
// and its cancel brings the choice back as it was.
TEST_F(VovuvadoWakeCardTest, TheChoiceMovesWithARowAndComesBackAfterTheDownload)
{
    // The sizes differ so that the download button's text reveals the choice: "1 KB" for small, "2
    // KB" for other.
    offer({model("small", '1'), model("other", '2', 2000)});
    VovuvadoWakeCard::Options options;
    options.store = &store;
    options.showsTitle = true;
    VovuvadoWakeCard card(options);
    EXPECT_TRUE(says(card, QStringLiteral("Vovuvado is asleep")));
    EXPECT_TRUE(says(card, QStringLiteral("Download a model — works offline.")));
    EXPECT_TRUE(says(card, QStringLiteral("OTHER OPTIONS")));
    EXPECT_TRUE(find(card, QStringLiteral("assistant.wake.model.small"))->isChecked());
    EXPECT_EQ(find(card, QStringLiteral("assistant.wake.model.small"))->accessibleDescription(), QStringLiteral("1 KB · fits"));
    EXPECT_TRUE(find(card, QStringLiteral("assistant.wake.download"))->text().contains(QStringLiteral("1 KB")));
    find(card, QStringLiteral("assistant.wake.model.other"))->click();
    QTest::qWait(0);
    EXPECT_TRUE(find(card, QStringLiteral("assistant.wake.model.other"))->isChecked());
    EXPECT_FALSE(find(card, QStringLiteral("assistant.wake.model.small"))->isChecked());
    EXPECT_TRUE(find(card, QStringLiteral("assistant.wake.download"))->text().contains(QStringLiteral("2 KB")));
    EXPECT_TRUE(store.downloads().progress.isEmpty()) << "a row only chooses";

    downloading(QStringLiteral("other"), 0.5);
    EXPECT_EQ(find(card, QStringLiteral("assistant.wake.download")), nullptr);
    EXPECT_EQ(find(card, QStringLiteral("assistant.cloud")), nullptr);
    find(card, QStringLiteral("assistant.wake.cancel"))->click();
    // The store has no downloads attached, so the test itself empties the download state to play
    // the end of the cancelled download.
    downloading({}, 0);
    EXPECT_TRUE(find(card, QStringLiteral("assistant.wake.model.other"))->isChecked()) << "the pick outlives the download";
    pressDownload(card);
    // The exact list also proves that picking a row reports nothing: the click on other left no
    // line before "cancel".
    EXPECT_EQ(events, (QStringList{QStringLiteral("cancel"), QStringLiteral("download other")}));
    EXPECT_NE(find(card, QStringLiteral("assistant.openSettings")), nullptr);
}

// A pick the catalogue no longer lists falls back to the recommended model;
// a listed model that comes down shows its progress in bytes of its size.
TEST_F(VovuvadoWakeCardTest, AGonePickFallsBackAndTheProgressCountsBytes)
{
    offer({model("small", '1'), model("other", '2')});
    VovuvadoWakeCard::Options options;
    options.store = &store;
    VovuvadoWakeCard card(options);
    find(card, QStringLiteral("assistant.wake.model.other"))->click();
    QTest::qWait(0);
    offer({model("small", '1')});
    QTest::qWait(0);
    // With one model left there is nothing to choose between, so the heading for the other options
    // goes along with the lost pick.
    EXPECT_TRUE(find(card, QStringLiteral("assistant.wake.model.small"))->isChecked());
    EXPECT_FALSE(says(card, QStringLiteral("OTHER OPTIONS")));
    pressDownload(card);
    // The recommended model is reported by that word and not by its id, unlike the "download
    // other" of a different pick.
    EXPECT_EQ(events, QStringList{QStringLiteral("download recommended")});

    offer({model("big", '3', 1000000000)});
    // Half of 1000000000 bytes is 500000000, which reads as "500 MB of 1 GB" in decimal units. The
    // id has to be that of an offered model, since the size comes from the catalogue.
    downloading(QStringLiteral("big"), 0.5);
    EXPECT_TRUE(says(card, QStringLiteral("Vovuvado is waking up")));
    EXPECT_TRUE(says(card, QStringLiteral("500 MB of 1 GB")));
}

// The cloud button, for a guest and for an account, with and without the
// sign-in: what it says, the terms below it, and what it opens.
TEST_F(VovuvadoWakeCardTest, TheCloudButtonSignsAGuestInAndSendsEveryoneElseToTheSettings)
{
    struct Case {
        bool isLocal;
        bool withAccount;
        const char* title;
        bool terms;
        const char* opened;
    };
    const Case cases[] = {
        {true, true, "Sign in for cloud AI", false, "account"},
        {true, false, "Sign in for cloud AI", false, "settings"},
        {false, true, "Use the cloud with my key for now", true, "settings"},
        {false, false, "Use the cloud with my key for now", true, "settings"},
    };
    for (const Case& c : cases) {
        // Two rows share each title, so the suffix is needed to tell which one failed.
        SCOPED_TRACE(std::string(c.title) + (c.withAccount ? " with the sign-in" : " without"));
        QString opened;
        VovuvadoWakeCard::Options options;
        options.isLocal = c.isLocal;
        options.store = &store;
        options.openSettings = [&opened] { opened = QStringLiteral("settings"); };
        // Leaving the callback empty is how a host says it has no sign-in; a guest's click then
        // falls back to the settings. For an account the callback makes no difference.
        if (c.withAccount)
            options.openAccount = [&opened] { opened = QStringLiteral("account"); };
        VovuvadoWakeCard card(options);
        ZazorButton* cloud = card.cloudButton();
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->objectName(), QStringLiteral("assistant.cloud"));
        EXPECT_EQ(cloud->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(says(card, L10n::Ai::Start::cloudConditions()), c.terms);
        // The list is shared by all rows, so it is emptied to let each one expect exactly one
        // "cloud".
        events.clear();
        cloud->click();
        EXPECT_EQ(opened, QString::fromUtf8(c.opened));
        EXPECT_EQ(events, QStringList{QStringLiteral("cloud")});
    }
}

// Without a model for this computer the card says whether it is still
// looking, offers the cloud prominently only where allowed, and always ends
// with the AI settings.
TEST_F(VovuvadoWakeCardTest, WithoutAModelItSaysWhyAndLeadsToTheSettings)
{
    bool settingsOpened = false;
    VovuvadoWakeCard::Options options;
    options.store = &store;
    options.openSettings = [&settingsOpened] { settingsOpened = true; };
    options.loadingCatalog = true;
    options.showsTitle = true;
    {
        // The store has been offered no model here. The inner scope ends this card before the
        // options are changed and reused for the second one.
        VovuvadoWakeCard card(options);
        EXPECT_TRUE(says(card, QStringLiteral("Checking available models…")));
        EXPECT_TRUE(says(card, QStringLiteral("Vovuvado is asleep")));
        EXPECT_FALSE(says(card, QStringLiteral("Download a model — works offline.")));
        ASSERT_NE(card.cloudButton(), nullptr);
        EXPECT_EQ(card.cloudButton()->kind(), ZazorButtonStyle::Kind::primary);
    }
    options.loadingCatalog = false;
    options.allowsCloud = false;
    VovuvadoWakeCard card(options);
    EXPECT_TRUE(says(card, QStringLiteral("No model for this device yet.")));
    EXPECT_EQ(card.cloudButton(), nullptr);
    EXPECT_FALSE(says(card, L10n::Ai::Start::cloudConditions()));
    ASSERT_NE(card.settingsButton(), nullptr);
    EXPECT_EQ(card.settingsButton()->objectName(), QStringLiteral("assistant.openSettings"));
    EXPECT_EQ(card.settingsButton()->text(), QStringLiteral("AI settings"));
    card.settingsButton()->click();
    EXPECT_TRUE(settingsOpened);
    // Unlike the cloud button, the settings button sends no wake event.
    EXPECT_TRUE(events.isEmpty());
}

}  // namespace vovuvado_wake_card_test
