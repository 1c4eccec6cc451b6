#include "platform/calendars/DesktopCalendarApp.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

namespace desktop_calendar_app_test {

// A program that writes each of its arguments on a line of `out`, which
// appears whole once written.
void writeRecorder(const TempDir& dir, const QString& name, const QString& out)
{
    const QByteArray file = out.toUtf8();
    dir.writeFile(name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + file + ".part' && mv '" + file
                            + ".part' '" + file + "'\n");
    QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

DesktopCalendarApp::Finder in(const TempDir& dir)
{
    return [&dir](const QString& name) { return QStandardPaths::findExecutable(name, {dir.path()}); };
}

// GNOME Calendar before Evolution, each told the event its own way, and
// nothing where neither is installed.
TEST(DesktopCalendarApp, ChoosesTheInstalledProgramAndNamesTheEventItsWay)
{
    TempDir dir;
    EXPECT_FALSE(DesktopCalendarApp::showEvent("cal", "e1", in(dir)));

    writeRecorder(dir, "evolution", dir.filePath("evolution.out"));
    const auto evolution = DesktopCalendarApp::showEvent("work cal", "e1&x=1@host", in(dir));
    ASSERT_TRUE(evolution);
    EXPECT_EQ(evolution->program, dir.filePath("evolution"));
    EXPECT_EQ(evolution->arguments,
              QStringList{"calendar:///?source-uid=work%20cal&comp-uid=e1%26x%3D1%40host"});

    writeRecorder(dir, "gnome-calendar", dir.filePath("gnome.out"));
    const auto gnome = DesktopCalendarApp::showEvent("cal", "e1", in(dir));
    ASSERT_TRUE(gnome);
    EXPECT_EQ(gnome->program, dir.filePath("gnome-calendar"));
    EXPECT_EQ(gnome->arguments, (QStringList{"--uuid", "cal:e1"}));
    EXPECT_FALSE(DesktopCalendarApp::showEvent("", "e1", in(dir)));
}

// The event's identifiers reach the program as arguments, never through a
// shell: quotes and semicolons stay text.
TEST(DesktopCalendarApp, StartsTheProgramWithTheArgumentsAsTheyAre)
{
    TempDir dir;
    writeRecorder(dir, "gnome-calendar", dir.filePath("gnome.out"));
    const auto launch = DesktopCalendarApp::showEvent("cal", "e'1; touch bad", in(dir));
    ASSERT_TRUE(launch);
    ASSERT_TRUE(DesktopCalendarApp::start(*launch));
    ASSERT_TRUE(waitFor([&] { return dir.exists("gnome.out"); }));
    EXPECT_EQ(dir.readFile("gnome.out"), "--uuid\ncal:e'1; touch bad\n");
    EXPECT_FALSE(dir.exists("bad"));
}

}  // namespace desktop_calendar_app_test
