#include "platform/calendars/EvolutionCalendarStore.h"
#include "platform/media/VideoTranscoderModule.h"
#include "platform/modules/FeatureModule.h"
#include "platform/room/RoomModule.h"

#include "testing/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QThread>

#include <gtest/gtest.h>

// The modules of this build are found and give their entry points; a
// module or an entry point that is not there gives null instead of failing.
TEST(FeatureModule, ResolvesTheEntryPointsOfTheModulesThatExist)
{
    struct Case {
        const char* name;
        const char* symbol;
        bool found;
    };
    const Case cases[] = {
        {EvolutionCalendarStore::moduleName, EvolutionCalendarStore::connectStoreSymbol, true},
        {RoomModule::moduleName, RoomModule::makeRoomSymbol, true},
        {RoomModule::moduleName, RoomModule::audioDevicesSymbol, true},
        {RoomModule::moduleName, RoomModule::makeCameraSymbol, true},
        {RoomModule::moduleName, RoomModule::captureDevicesSymbol, true},
        {VideoTranscoderModule::moduleName, VideoTranscoderModule::makeSymbol, true},
        {EvolutionCalendarStore::moduleName, "zazor_no_such_entry", false},
        {"zazor_no_such_module", EvolutionCalendarStore::connectStoreSymbol, false},
    };
    for (const Case& one : cases)
        EXPECT_EQ(FeatureModule::resolve(one.name, one.symbol) != nullptr, one.found) << one.name << " " << one.symbol;
}

// An installed program looks only in its own folders; the build's module
// folder is for a program of the build tree.
TEST(FeatureModule, OnlyAProgramOfTheBuildTreeLooksInTheBuildsModuleFolder)
{
    const QStringList installed = FeatureModule::folders(QStringLiteral("/opt/organiser/bin"));
    ASSERT_EQ(installed.size(), 2) << installed.join(u' ').toStdString();
    EXPECT_EQ(installed.first(), QStringLiteral("/opt/organiser/bin"));
    EXPECT_TRUE(installed.last().startsWith(QStringLiteral("/opt/organiser/"))) << installed.last().toStdString();
    const QString here = FeatureModule::programFolder();
    ASSERT_FALSE(here.isEmpty());
    EXPECT_EQ(FeatureModule::folders(here).size(), 3) << "the tests run from the build tree";
    EXPECT_EQ(FeatureModule::folders(QString()), QStringList());
}

// The first folder that has the module's file decides: a broken file there
// is not passed over for a working one further on.
TEST(FeatureModule, TheFirstFolderWithTheFileIsTheOnlyOneTried)
{
    TempDir first;
    TempDir second;
    const QString name = QStringLiteral("libzazor_probe.so");
    const std::optional<QString> built = FeatureModule::locate(QStringLiteral("lib%1.so").arg(QLatin1String(EvolutionCalendarStore::moduleName)),
                                                               FeatureModule::folders(FeatureModule::programFolder()));
    ASSERT_TRUE(built);
    ASSERT_TRUE(QFile::copy(*built, second.filePath(name)));
    EXPECT_NE(FeatureModule::resolveIn({first.path(), second.path()}, "zazor_probe", EvolutionCalendarStore::connectStoreSymbol), nullptr);

    first.writeFile(name, "not a library");
    EXPECT_EQ(FeatureModule::locate(name, {first.path(), second.path()}), first.filePath(name));
    EXPECT_EQ(FeatureModule::resolveIn({first.path(), second.path()}, "zazor_probe", EvolutionCalendarStore::connectStoreSymbol), nullptr);
}

// A module asked for again and again, from several threads at once, is
// loaded once: one handle, not one more on every call.
TEST(FeatureModule, AModuleAskedForOftenIsLoadedOnce)
{
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(EvolutionCalendarStore::moduleName));
    const std::optional<QString> path = FeatureModule::locate(file, FeatureModule::folders(FeatureModule::programFolder()));
    ASSERT_TRUE(path);
    const QFunctionPointer first = FeatureModule::resolve(EvolutionCalendarStore::moduleName,
                                                          EvolutionCalendarStore::connectStoreSymbol);
    ASSERT_NE(first, nullptr);
    QList<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        threads.append(QThread::create([first] {
            for (int i = 0; i < 250; ++i)
                EXPECT_EQ(FeatureModule::resolve(EvolutionCalendarStore::moduleName,
                                                 EvolutionCalendarStore::connectStoreSymbol),
                          first);
        }));
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(FeatureModule::loaded().count(*path), 1) << FeatureModule::loaded().join(u' ').toStdString();
}
