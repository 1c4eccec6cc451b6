#include "platform/settings/SettingsWrite.h"

#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace settings_write_test {

ino_t inodeOf(const QString& path)
{
    struct stat status{};
    return stat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_ino : 0;
}

}  // namespace settings_write_test

// Each value is written, the file read again by a fresh QSettings (so that
// numbers and flags come back as text), and the same value stored once more:
// the file is left as it was. A different value, a value that does not read
// as the type, and a missing key are written.
TEST(SettingsWrite, StoresOnlyWhatChangesTheFile)
{
    struct Case {
        const char* key;
        QVariant value;
        QVariant other;
    };
    const QList<Case> cases{
        {"flag", true, false},
        {"count", 42, 43},
        {"seconds", 1766140000.25, 1766140001.5},
        {"text", QStringLiteral("Қазақ ✓"), QStringLiteral("Қазақ")},
        {"names", QStringList{"today", "islands"}, QStringList{"islands", "today"}},
        {"bytes", QByteArray("{\"a\":1}"), QByteArray("{}")},
    };
    TempDir dir;
    const QString path = dir.filePath("zazor.conf");
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const Case& c : cases)
            settings.setValue(c.key, c.value);
        settings.setValue("garbled", "not a flag");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const ino_t before = settings_write_test::inodeOf(path);
        {
            QSettings settings(path, QSettings::IniFormat);
            EXPECT_FALSE(SettingsWrite::setIfChanged(settings, c.key, c.value));
        }
        EXPECT_EQ(settings_write_test::inodeOf(path), before);
        {
            QSettings settings(path, QSettings::IniFormat);
            EXPECT_TRUE(SettingsWrite::setIfChanged(settings, c.key, c.other));
        }
        QSettings reread(path, QSettings::IniFormat);
        EXPECT_FALSE(SettingsWrite::setIfChanged(reread, c.key, c.other));
    }
    QSettings settings(path, QSettings::IniFormat);
    EXPECT_TRUE(SettingsWrite::setIfChanged(settings, "garbled", false));
    EXPECT_TRUE(SettingsWrite::setIfChanged(settings, "missing", false));
    EXPECT_FALSE(SettingsWrite::setIfChanged(settings, "missing", false));
}
