/*
 * Picks the program that opens an address and hands the address to it. command() turns a URL and
 * an environment into a program path and its argument, and run() starts such a command and tells
 * whether the program took the address. The first test compares commands without starting
 * anything; the second runs real shell scripts and reads back what they recorded. Both draw their
 * programs from the fixture's temporary folder.
 */
#include "platform/urls/DesktopUrlOpener.h"

#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace desktop_url_opener_test {

using namespace std::chrono_literals;

// A folder of stand-in programs; each writes the address it was given to
// "<name>.got", then does what its script says.
class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    TempDir folder;

    QString program(const QString& name, const QByteArray& then = "exit 0") const
    {
        // "$0" is the path the script was started by, so the record lands beside the script. It is
        // written before `then` runs, so a script that fails or kills itself still leaves it.
        folder.writeFile(name, "#!/bin/sh\necho \"$1\" > \"$0.got\"\n" + then + "\n");
        QFile::setPermissions(folder.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder.filePath(name);
    }
    QProcessEnvironment environment(const QHash<QString, QString>& values) const
    {
        // Starts empty instead of copying the session's variables, so a BROWSER set on the machine
        // cannot change a case, and PATH leads to the folder alone.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), folder.path());
        for (auto it = values.begin(); it != values.end(); ++it)
            environment.insert(it.key(), it.value());
        return environment;
    }
};

TEST_F(DesktopUrlOpenerTest, TheProgramIsFoundAsTheDesktopWouldFindIt)
{
    program(QStringLiteral("xdg-open"));
    program(QStringLiteral("firefox"));
    program(QStringLiteral("mine"));
    const QString outside = folder.path() + QStringLiteral("/nowhere");
    struct Case {
        const char* what;
        QStringList present;
        QHash<QString, QString> variables;
        const char* url;
        QString expected;
    };
    const Case cases[] = {
        {"xdg-open first", {"xdg-open", "firefox", "mine"}, {{"BROWSER", "mine"}}, "https://svc.test/games?lang=en#top",
         "xdg-open"},
        {"then the chosen browser", {"firefox", "mine"}, {{"BROWSER", "mine"}}, "https://svc.test/games?lang=en#top", "mine"},
        {"DEFAULT_BROWSER before BROWSER", {"firefox", "mine"}, {{"DEFAULT_BROWSER", "mine"}, {"BROWSER", "firefox"}},
         "https://svc.test/games?lang=en#top", "mine"},
        {"a chosen browser that is not there", {"firefox"}, {{"BROWSER", "mine"}}, "https://svc.test/games?lang=en#top",
         "firefox"},
        {"mail goes to xdg-open only", {"firefox", "mine"}, {{"BROWSER", "mine"}}, "mailto:a@b.test", ""},
        {"nothing at all", {}, {{"BROWSER", outside}}, "https://svc.test/games?lang=en#top", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripts stay in place and only lose or regain the execute bit, set afresh for all
        // three in each case. A file that cannot be executed has to count as absent.
        for (const char* name : {"xdg-open", "firefox", "mine"})
            QFile::setPermissions(folder.filePath(QString::fromLatin1(name)),
                                  c.present.contains(QString::fromLatin1(name))
                                      ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                      : QFile::ReadOwner | QFile::WriteOwner);
        const QUrl url(QString::fromLatin1(c.url));
        const QStringList found = DesktopUrlOpener::command(url, environment(c.variables));
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(found.isEmpty()) << found.join(' ').toStdString();
            continue;
        }
        EXPECT_EQ(found, (QStringList{folder.filePath(c.expected), QString::fromUtf8(url.toEncoded())}));
    }
}

// Only a program that ends well, or stays running (a browser in front),
// took the address; one that cannot start or gives up did not.
TEST_F(DesktopUrlOpenerTest, AProgramThatFailsDidNotTakeTheAddress)
{
    struct Case {
        const char* what;
        QByteArray script;
        bool took;
    };
    // The last script sleeps 1 s, longer than the 300 ms given to run(), so it is still running
    // when the verdict falls.
    const Case cases[] = {
        {"ends well", "exit 0", true},
        {"gives up", "exit 3", false},
        {"is killed", "kill -9 $$", false},
        {"stays in front", "sleep 1", true},
    };
    const QString address = QStringLiteral("https://svc.test/games");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString made = program(QString::fromLatin1(c.what).replace(' ', '-'), c.script);
        EXPECT_EQ(DesktopUrlOpener::run({made, address}, 300ms), c.took);
        // Checked for the failing scripts too: they did receive the address, so the false result
        // comes from how they ended. trimmed() drops the newline echo adds.
        EXPECT_EQ(folder.readFile(QFileInfo(made).fileName() + QStringLiteral(".got")).trimmed(), address.toUtf8());
    }
    EXPECT_FALSE(DesktopUrlOpener::run({folder.filePath(QStringLiteral("missing")), address}, 300ms));
    EXPECT_FALSE(DesktopUrlOpener::run({}, 300ms));
    // The one left running ends on its own and is let go.
    QTest::qWait(1200);
}

}  // namespace desktop_url_opener_test
