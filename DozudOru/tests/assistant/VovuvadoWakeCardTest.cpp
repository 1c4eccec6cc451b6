#include "DozudOru/assistant/view/VovuvadoWakeCard.h"
#include "DozudOru/models/DeviceModelStore.h"

#include "l10n/engine/L10n.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace vovuvado_wake_card_test {

AiConfig::DeviceModel model(const char* id, char digit)
{
    return {QString::fromUtf8(id), QUrl(QStringLiteral("https://models.test/m.gguf")), 1000, QString(64, QLatin1Char(digit)), 0,
            std::nullopt};
}

// The card follows the store: the models to pick with the picked one's
// download, then the progress of the one coming down.
TEST(VovuvadoWakeCardTest, offersTheFittingModelsThenShowsTheDownload)
{
    L10n::configure(QStringLiteral("en"), {});
    TempDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    DeviceModelStore store(defaults, nullptr, [&] { return std::optional<QString>(folder.filePath(QStringLiteral("Models"))); });
    AiConfig config;
    config.deviceModels = QList<AiConfig::DeviceModel>{model("small", '1'), model("other", '2')};
    store.update(config);
    VovuvadoWakeCard::Options options;
    options.store = &store;
    VovuvadoWakeCard card(options);
    QPushButton* other = card.findChild<QPushButton*>(QStringLiteral("assistant.wake.model.other"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(card.findChild<QPushButton*>(QStringLiteral("assistant.wake.model.small"))->isChecked());
    EXPECT_TRUE(card.findChild<QPushButton*>(QStringLiteral("assistant.wake.download"))->text().contains(QStringLiteral("1.0 kB")));
    other->click();
    QTest::qWait(0);
    EXPECT_TRUE(card.findChild<QPushButton*>(QStringLiteral("assistant.wake.model.other"))->isChecked());

    DeviceModelStore::Downloads downloads;
    downloads.progress.insert(QStringLiteral("other"), 0.5);
    store.setDownloadState(downloads, {});
    QTest::qWait(0);
    EXPECT_EQ(card.findChild<QPushButton*>(QStringLiteral("assistant.wake.download")), nullptr);
    EXPECT_NE(card.findChild<QPushButton*>(QStringLiteral("assistant.wake.cancel")), nullptr);
}

}  // namespace vovuvado_wake_card_test
