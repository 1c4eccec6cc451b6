/*
 * Follows the command verbs from typed words to their effect: parsing into an IntentCommand, the
 * zazor: address form, the language of help and complaints, and the capture that an add leaves in
 * the widget snapshot file. AddItemIntentTest sets up a program that was opened before: it stores
 * a personal space, activates the account and writes the snapshot, to which AddItemIntent and
 * runCommandLine then add captures. The language, the pending link, the quick-add text, the sync
 * hook and the snapshot outlive a single test, so the order of setting, clearing and erasing them
 * matters.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/app/CommandLineInfo.h"
#include "DozudOru/app/shims/WatchPhoneBridge.h"
#include "DozudOru/calendar/quickadd/QuickAddPrefill.h"
#include "DozudOru/root/WidgetBridge.h"
#include "DozudOru/root/intents/AddItemIntent.h"
#include "DozudOru/root/intents/IntentCommand.h"
#include "DozudOru/root/intents/VerbExit.h"
#include "DozudOru/root/intents/ZazorShortcuts.h"
#include "ZazorKit/exchange/WidgetCaptures.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/session/KeychainStore.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tasks/Calendar.h"
#include "platform/files/FileWriteBehind.h"
#include "testing/FileSizeLimit.h"
#include "testing/InMemorySecretStore.h"
#include "testing/LanguageScope.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>

namespace zazor_shortcuts_test {

using namespace app_data_fixture;
using Verb = IntentCommand::Verb;

// Checks two answers side by side: fromArguments gives the command and misuse gives the complaint.
// Words that are no verb at all, such as --environment demo, give neither, so an ordinary start is
// not taken for a badly used verb; a known verb with the wrong words gives a complaint and no
// command.
TEST(IntentCommand, VerbsAndAddressesCarryTheIntent)
{
    struct Case {
        QStringList arguments;
        std::optional<IntentCommand> command;
    };
    // An empty word after focus counts as no word, so both spellings give the same command.
    // captured is a Verb too, yet typed as a word it gives no command; it travels as an address
    // instead.
    const QList<Case> cases{
        {{QStringLiteral("add"), QStringLiteral("buy milk")}, IntentCommand{Verb::add, QStringLiteral("buy milk")}},
        {{QStringLiteral("say")}, IntentCommand{Verb::say, {}}},
        {{QStringLiteral("focus")}, IntentCommand{Verb::focus, {}}},
        {{QStringLiteral("focus"), QString()}, IntentCommand{Verb::focus, {}}},
        {{QStringLiteral("focus"), QStringLiteral("gym")}, IntentCommand{Verb::focus, QStringLiteral("gym")}},
        {{QStringLiteral("captured")}, std::nullopt},
        {{QStringLiteral("--environment"), QStringLiteral("demo")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntentCommand::fromArguments(c.arguments), c.command) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(IntentCommand::misuse(c.arguments).isEmpty()) << c.arguments.join(' ').toStdString();
    }
    // More words than a verb takes do nothing: a second verb is not text.
    const QList<QStringList> misused{
        {QStringLiteral("add")},
        {QStringLiteral("add"), QString()},
        {QStringLiteral("focus"), QStringLiteral("gymm")},
        {QStringLiteral("add"), QStringLiteral("Buy milk"), QStringLiteral("record-payment"), QStringLiteral("100")},
        {QStringLiteral("add"), QStringLiteral("buy"), QStringLiteral("milk")},
        {QStringLiteral("say"), QStringLiteral("extra")},
        {QStringLiteral("focus"), QStringLiteral("gym"), QStringLiteral("now")},
    };
    // add needs exactly one text that is not empty, say takes none, and focus takes at most one
    // word, which must be a known one: gym passes above while gymm is refused here.
    for (const QStringList& arguments : misused) {
        EXPECT_EQ(IntentCommand::fromArguments(arguments), std::nullopt) << arguments.join(' ').toStdString();
        EXPECT_FALSE(IntentCommand::misuse(arguments).isEmpty()) << arguments.join(' ').toStdString();
    }

    // The text is made of characters that mean something in an address: & and = would split a
    // query, # would start a fragment, and + could come back as a space. The trip through the
    // fully encoded string must return the same command, Cyrillic letters included.
    const IntentCommand add{Verb::add, QStringLiteral("a&b=c #1? +плюс")};
    EXPECT_EQ(add.address().scheme(), QStringLiteral("zazor"));
    EXPECT_EQ(IntentCommand::fromAddress(QUrl(add.address().toString(QUrl::FullyEncoded))), add);
    EXPECT_EQ(IntentCommand::fromAddress(IntentCommand{Verb::focus, QStringLiteral("rest")}.address())->argument,
              QStringLiteral("rest"));
    // Each address has one thing wrong: the first names no intent, the second has a fitting path
    // under a foreign scheme, and the third asks for a verb that does not exist.
    EXPECT_FALSE(IntentCommand::fromAddress(QUrl(QStringLiteral("zazor://voice"))).has_value());
    EXPECT_FALSE(IntentCommand::fromAddress(QUrl(QStringLiteral("https://intent/add?text=x"))).has_value());
    EXPECT_FALSE(IntentCommand::fromAddress(QUrl(QStringLiteral("zazor://intent/delete"))).has_value());
}

// Everything the command line prints reads in the interface language the
// user chose, a line never mixing two.
TEST(CommandLineInfo, HelpAndComplaintsAreInTheChosenLanguage)
{
    // useInterfaceLanguage changes the language for everything that runs later, so this scope is
    // opened before anything else and ends last.
    const LanguageScope restore(QStringLiteral("en"));
    TempDir dir;
    // A settings file in the temporary folder keeps the user's own preferences out of the test. It
    // is declared after dir, so it is destroyed, and its values are written out, while the folder
    // still exists.
    QSettings defaults(dir.filePath("settings.ini"), QSettings::IniFormat);
    struct Case {
        const char* locale;
        const char* usage;
        const char* exitCodes;
        const char* misuse;
    };
    const Case cases[] = {
        {"en", "Usage: DozudOru", "Exit codes:", "say takes no words, not also “extra”"},
        {"ru", "Использование: DozudOru", "Коды завершения:", "say не принимает слов, а получено ещё «extra»"},
        {"kk", "Қолданылуы: DozudOru", "Аяқталу кодтары:", "say сөз қабылдамайды, ал тағы «extra» берілді"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The order matters: the locale is stored, useInterfaceLanguage takes it from the
        // settings, and only then are the help and the complaint asked for, as neither call is
        // given a language.
        defaults.setValue(QStringLiteral("prefs.locale"), QString::fromLatin1(c.locale));
        CommandLineInfo::useInterfaceLanguage(defaults);
        const std::optional<QString> help = CommandLineInfo::answer({QStringLiteral("--help")});
        ASSERT_TRUE(help.has_value());
        EXPECT_TRUE(help->startsWith(QString::fromUtf8(c.usage))) << help->toStdString();
        // The line breaks on both sides make sure that the heading stands on a line of its own and
        // is not just mentioned in a sentence.
        EXPECT_TRUE(help->contains(u'\n' + QString::fromUtf8(c.exitCodes) + u'\n')) << help->toStdString();
        // Each exit code has its line.
        for (const char* code : {"\n  0 ", "\n  1 ", "\n  2 ", "\n  3 ", "\n  4 "})
            EXPECT_TRUE(help->contains(QString::fromLatin1(code))) << code;
        // The checks above would still pass if some lines had stayed in English, so fragments from
        // different parts of the help must be absent from the translations.
        if (QString::fromLatin1(c.locale) != u"en") {
            for (const char* english : {"Options:", "Exit codes:", "print this help", "the task or payment"})
                EXPECT_FALSE(help->contains(QString::fromLatin1(english))) << english;
        }
        EXPECT_EQ(IntentCommand::misuse({QStringLiteral("say"), QStringLiteral("extra")}), QString::fromUtf8(c.misuse));
    }
}

// A start's words are verbs, the program's options, Qt's options with
// their values, or addresses of the program's schemes; any other word (a
// mistyped verb or option) is refused rather than ignored by a window that
// starts.
TEST(CommandLineInfo, AWordThatIsNoVerbOptionOrAddressIsRefused)
{
    const LanguageScope restore(QStringLiteral("en"));
    const QStringList schemes{QStringLiteral("zazor"), QStringLiteral("zazor-direct")};
    // No row here has a stray word. What follows -platform, -style or --environment is a value,
    // Qt's options pass with one dash or two, and a scheme matches in capitals as well. Behind
    // --webEngineArgs even --whatever passes, and the words behind a verb are left to that verb,
    // so Buy milk is accepted after add.
    const QList<QStringList> starts{
        {},
        {"--guest", "--quit-after-start"},
        {"--environment", "demo", "--guest"},
        {"--environment=stage"},
        {"-platform", "offscreen", "-style", "fusion", "-reverse"},
        {"--platform", "offscreen", "-style=fusion", "--qwindowtitle", "Zazor", "-sync"},
        {"--guest", "--webEngineArgs", "--no-sandbox", "--whatever"},
        {"zazor://tab/today"},
        {"--guest", "ZAZOR-DIRECT://tab/calendar"},
        {"-platform", "offscreen", "add", "Buy milk"},
        {"add", "Buy milk"},
        {"focus"},
        {"record-payment", "5", "--currency", "KZT"},
    };
    for (const QStringList& arguments : starts)
        EXPECT_EQ(CommandLineInfo::strayWord(arguments, schemes), QString()) << arguments.join(' ').toStdString();
    // The first such word is named.
    struct Stray {
        QStringList arguments;
        QString word;
    };
    // Values are stepped over first: in --environment demo adds the word named is adds, not demo.
    // A good address does not end the search, so adds is found between two of them. An address
    // whose scheme is not in the list is stray, and so are captured and a lone dash.
    const QList<Stray> strays{
        {{"adds", "Buy milk"}, "adds"},
        {{"--guest", "Buy milk"}, "Buy milk"},
        {{"zazor://tab/today", "adds", "zazor://tab/calendar"}, "adds"},
        {{"--environment", "demo", "adds"}, "adds"},
        {{"https://example.com/x"}, "https://example.com/x"},
        {{"captured"}, "captured"},
        {{"--gest"}, "--gest"},
        {{"--versoin"}, "--versoin"},
        {{"-x"}, "-x"},
        {{"-platform", "offscreen", "--guest", "--quit-after-strat"}, "--quit-after-strat"},
        {{"--environment=stage", "-"}, "-"},
    };
    for (const Stray& stray : strays) {
        EXPECT_EQ(CommandLineInfo::strayWord(stray.arguments, schemes),
                  QStringLiteral("“") + stray.word + QStringLiteral("” is not a command, an option or a zazor: address (see DozudOru --help)"))
            << stray.arguments.join(' ').toStdString();
    }
}

// The order is part of what is checked. The size is asserted before the rest because the lines
// below index into the list and would read past its end if it were shorter.
TEST(ZazorShortcuts, OffersAddingThenSaying)
{
    const QList<ZazorShortcuts::Shortcut> shortcuts = ZazorShortcuts::appShortcuts();
    ASSERT_EQ(shortcuts.size(), 2);
    EXPECT_EQ(shortcuts[0].intent, QStringLiteral("Добавить дело"));
    EXPECT_EQ(shortcuts[0].phrases.last(), QStringLiteral("Add a task in "));
    EXPECT_EQ(shortcuts[0].systemImage, QStringLiteral("checklist"));
    EXPECT_EQ(shortcuts[1].intent, QStringLiteral("Скажи дело"));
    EXPECT_EQ(shortcuts[1].systemImage, QStringLiteral("mic.fill"));
}

// The exchange as the application leaves it: bound to the account, with the
// personal space as the capture space.
class AddItemIntentTest : public AppDataTest {
protected:
    // Holds the store that snapshots are written from. It stays null until openedOnce or
    // openedOnceAsGuest fills it; a test that calls neither runs as if the program had never been
    // opened.
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // A snapshot left by an earlier test would look like a program that was already opened, so
        // the exchange has to start empty.
        WidgetBridge::erase();
    }
    void TearDown() override
    {
        // Some tests set a hook that refers to a counter on their own stack. That counter is gone
        // by now, so the hook is dropped before anything else here could call it.
        WatchPhoneBridge::shared().onPending = nullptr;
        // The data is released before the base class takes down what it was built on. Left to the
        // destructor, it would outlive that step.
        data.reset();
        WidgetBridge::erase();
        // Tests switch the language to Russian or Kazakh and one adds overrides; both would carry
        // over into the next test.
        L10n::configure(QStringLiteral("en"), {});
        AppDataTest::TearDown();
    }

    // Brings about the state of a signed-in user: data for acc1 and a snapshot in the given
    // language. Call it before saving or reading captures.
    void openedOnce(const QString& locale = QStringLiteral("en"))
    {
        data = account(QStringLiteral("acc1"));
        writeSnapshot(QStringLiteral("acc1"), locale);
    }
    // The same for the guest workspace: its local user is saved in the
    // defaults as a session saves it.
    void openedOnceAsGuest(const QString& locale)
    {
        // The tokens go to a store in memory, not to the system's own. The session lasts just long
        // enough to create the local user, whose id then names both the guest data and the account
        // of the snapshot.
        Session session(KeychainStore(QStringLiteral("app.zazor.client.tokens"), false,
                                      std::make_shared<InMemorySecretStore>()),
                        defaults.get(), [this](ZazorClient::Auth) { return client(); }, clock);
        session.startLocal();
        const QString id = session.user()->id;
        data = guest(id);
        writeSnapshot(id, locale);
    }
    // The steps build on each other. The space is stored before the snapshot is taken, because its
    // id becomes the capture space; the language is set before too, because dialogs later follow
    // the language of the snapshot. settle waits for the write in the background, so that a test
    // may read the file straight away.
    void writeSnapshot(const QString& accountId, const QString& locale)
    {
        Space personal;
        personal.id = QStringLiteral("personal1");
        personal.owner = SpaceOwner{QStringLiteral("user"), accountId};
        personal.kind = QStringLiteral("personal");
        personal.name = QStringLiteral("Me");
        data->store().saveSpaces({personal});
        L10n::configure(locale, {});
        WidgetBridge::activate(accountId);
        WidgetBridge::writeSnapshot(data->store(), accountId);
        FileWriteBehind::settle();
    }
    // Reads the file and not memory, so it shows what was really saved. It dereferences the result
    // of read and so needs a snapshot to exist; a snapshot with no list of captures counts as an
    // empty list.
    QList<WidgetCapture> captures() const
    {
        return WidgetSnapshot::read(WidgetShared::folder())->captures.value_or(QList<WidgetCapture>());
    }
};

TEST_F(AddItemIntentTest, BeforeTheApplicationWasOpenedNothingIsWritten)
{
    const AddItemIntent::Result result = AddItemIntent{QStringLiteral("Buy milk")}.perform(clock.now());
    EXPECT_EQ(result.dialog, QStringLiteral("First open Zazor and your personal island on this computer."));
    EXPECT_FALSE(result.capture.has_value());
    // The refusal alone does not prove enough: the attempt must not have created a snapshot
    // either.
    EXPECT_FALSE(WidgetSnapshot::read(WidgetShared::folder()).has_value());
}

TEST_F(AddItemIntentTest, SavesACaptureWithItsDueDateTakenOutAndAsksForASync)
{
    openedOnce();
    int syncs = 0;
    // The hook has to return a task, so co_return turns the lambda into a coroutine although it
    // waits for nothing. It counts as soon as it is called, which lets the test check the number
    // without running an event loop.
    WatchPhoneBridge::shared().onPending = [&syncs]() -> QCoro::Task<> {
        ++syncs;
        co_return;
    };
    // The spaces and the line break around the text are dropped, and tomorrow moves out of the
    // title into the due date, which leaves buy milk.
    const AddItemIntent::Result result = AddItemIntent{QStringLiteral("  buy milk tomorrow \n")}.perform(clock.now());
    ASSERT_TRUE(result.capture.has_value());
    EXPECT_EQ(result.capture->title, QStringLiteral("buy milk"));
    EXPECT_TRUE(result.capture->dueAt.has_value());
    EXPECT_EQ(result.capture->spaceId, QStringLiteral("personal1"));
    EXPECT_EQ(result.dialog,
              QStringLiteral("Saved in Zazor: buy milk. It will be sent to the server when the app syncs."));
    EXPECT_EQ(captures().size(), 1);
    // Saving and asking for a sync are two steps: perform writes the capture, handOver tells the
    // program. Both together must come to one sync.
    AddItemIntent::handOver();
    EXPECT_EQ(syncs, 1);
}

TEST_F(AddItemIntentTest, AGuestIsToldTheTaskStaysOnThisComputer)
{
    struct Case {
        const char* locale;
        const char* dialog;
    };
    const Case cases[] = {
        {"en", "Saved in Zazor: buy milk. It stays on this computer: the guest workspace sends nothing to a server."},
        {"ru", "Сохранено в Номеке: buy milk. Дело остаётся на этом компьютере: гостевой режим ничего не отправляет на "
               "сервер."},
        {"kk", "Номекке сақталды: buy milk. Іс осы компьютерде қалады: қонақ режимі серверге ештеңе жібермейді."},
    };
    for (const Case& c : cases) {
        // The dialog follows the snapshot, so each row opens the workspace anew in its own
        // language. The title stays as it was typed in all three.
        openedOnceAsGuest(QString::fromLatin1(c.locale));
        const AddItemIntent::Result result = AddItemIntent{QStringLiteral("buy milk")}.perform(clock.now());
        ASSERT_TRUE(result.capture.has_value()) << c.locale;
        EXPECT_EQ(result.dialog, QString::fromUtf8(c.dialog)) << c.locale;
        // Closes the data and empties the exchange, so that the next row does not meet the capture
        // saved by this one.
        data.reset();
        WidgetBridge::erase();
    }
}

// A signed-in owner's task holds up to 500 code units; the guest
// workspace keeps titles of 300 at most, so a guest's capture stops there
// and none waits that could never become a task.
TEST_F(AddItemIntentTest, TextsHoldUpToTheLimitOfTheirOwner)
{
    const struct {
        const char* owner;
        bool guest;
        int limit;
    } cases[] = {{"an account", false, 500}, {"the guest", true, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        if (c.guest)
            openedOnceAsGuest(QStringLiteral("en"));
        else
            openedOnce();
        const QString refusal = QStringLiteral("Enter a task up to %1 characters long.").arg(c.limit);
        // Blank text and text one letter too long get the same refusal, which names the limit of
        // the owner at hand: 501 letters fail for the account, 301 for the guest.
        for (const QString& text : {QStringLiteral(" \n "), QString(c.limit + 1, QLatin1Char('a'))}) {
            try {
                AddItemIntent{text}.perform(clock.now());
                // perform reports a text it cannot use by throwing NeedsValue, so simply returning
                // is the failure here.
                ADD_FAILURE() << "accepted " << text.size();
            } catch (const AddItemIntent::NeedsValue& needs) {
                EXPECT_EQ(needs.dialog(), refusal);
            }
        }
        // The limit is counted after trimming: for the account two spaces and 500 letters make 502
        // code units as typed, yet the text is accepted.
        EXPECT_TRUE(AddItemIntent{QStringLiteral("  ") + QString(c.limit, QLatin1Char('a'))}.perform(clock.now()).capture);
        data.reset();
        WidgetBridge::erase();
    }
}

TEST_F(AddItemIntentTest, AFullQueueFailsAndLeavesTheFileAlone)
{
    openedOnce();
    // These 32 captures fill the queue, so the one after them is the first without room. Each must
    // succeed, or the failure below would have another cause.
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE(AddItemIntent{QStringLiteral("task %1").arg(i)}.perform(clock.now()).capture);
    // Comparing bytes is stricter than comparing captures: it also notices a failed add that
    // changed some other part of the snapshot.
    const QByteArray before = [] {
        QFile file(QDir(*WidgetShared::folder()).filePath(QStringLiteral("widget-snapshot.json")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const AddItemIntent::Result result = AddItemIntent{QStringLiteral("one more")}.perform(clock.now());
    EXPECT_EQ(result.dialog, QStringLiteral("Could not save. Check the queue and try again."));
    QFile after(QDir(*WidgetShared::folder()).filePath(QStringLiteral("widget-snapshot.json")));
    after.open(QIODevice::ReadOnly);
    EXPECT_EQ(after.readAll(), before);
}

// A disk that takes no byte more, or a snapshot cut in half: nothing is
// saved, what waited before still waits, and the command line says so with
// the help's code for a file that could not be read or written; an
// unreadable snapshot is told as the device's trouble, never as an
// application that was not opened yet.
TEST_F(AddItemIntentTest, AFileThatCannotBeWrittenOrReadSavesNothingAndSaysSo)
{
    const QString path = QDir(*WidgetShared::folder()).filePath(QStringLiteral("widget-snapshot.json"));
    const auto onDisk = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    struct Case {
        const char* what;
        bool cutInHalf;
        QString complaint;
    };
    // The two rows fail at different points. The full disk stops the writing and gets the general
    // text; the cut file already fails at reading and gets a text that names its path.
    const Case cases[] = {
        {"a full disk", false, QStringLiteral("Could not save. Check the queue and try again.")},
        {"a snapshot cut in half", true,
         QStringLiteral("Couldn't open data on the device: the file “%1” is damaged").arg(path)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openedOnce();
        // Saved before the trouble begins, so that there is a waiting capture that the failing add
        // could lose.
        ASSERT_TRUE(AddItemIntent{QStringLiteral("waiting")}.perform(clock.now()).capture);
        if (c.cutInHalf) {
            const QByteArray whole = onDisk();
            // Half of the JSON can no longer be parsed. The file closes at the end of this block,
            // which puts the shortened bytes on disk before they are read below as the state to
            // keep.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(whole.left(whole.size() / 2));
        }
        const QByteArray before = onDisk();
        QStringList printed;
        QStringList complained;
        std::optional<int> code;
        {
            // A limit of zero bytes makes writing fail in the first row; the second sets no limit,
            // so that the damage alone is the cause. The braces end the limit right after the run,
            // because the clean-up and the next row need to write again.
            const FileSizeLimit full(c.cutInHalf ? RLIM_INFINITY : 0);
            code = runTask(ZazorShortcuts::runCommandLine(
                IntentCommand{Verb::add, QStringLiteral("Buy milk")}, [](const QUrl&) { return false; },
                [&printed](const QString& line) { printed.append(line); },
                [&complained](const QString& line) { complained.append(line); }, clock));
        }
        EXPECT_EQ(code, VerbExit::notSaved);
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_EQ(complained, QStringList{c.complaint});
        EXPECT_EQ(onDisk(), before);
        data.reset();
        WidgetBridge::erase();
    }
}

// Random bytes in the snapshot: the add verb says the file is damaged and
// leaves it; the running program's next snapshot takes its place under the
// same account and token (the damaged bytes kept beside it), so the widgets
// stay signed in and the next add saves its task.
TEST_F(AddItemIntentTest, TheProgramsNextSnapshotMendsADamagedFile)
{
    openedOnce();
    // Taken while the file is still whole, to be compared with the token in the mended snapshot.
    const std::optional<QString> owner = WidgetBridge::ownerId();
    ASSERT_TRUE(owner);
    const QDir folder(*WidgetShared::folder());
    const QString path = folder.filePath(QStringLiteral("widget-snapshot.json"));
    QByteArray noise(600, Qt::Uninitialized);
    // A fixed seed gives the same 600 bytes on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    {
        // The inner block closes the file, so the noise is on disk before the add verb reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(noise), noise.size());
    }
    QStringList printed;
    QStringList complained;
    // Both lists are emptied on every call, so the checks see just what the latest add said.
    const auto add = [&](const QString& text) {
        printed.clear();
        complained.clear();
        return runTask(ZazorShortcuts::runCommandLine(
            IntentCommand{Verb::add, text}, [](const QUrl&) { return false; },
            [&printed](const QString& line) { printed.append(line); },
            [&complained](const QString& line) { complained.append(line); }, clock));
    };

    EXPECT_EQ(add(QStringLiteral("Buy milk")), VerbExit::notSaved);
    EXPECT_EQ(complained, QStringList{QStringLiteral("Couldn't open data on the device: the file “%1” is damaged").arg(path)});

    // Plays the part of the running program. activate is not called again, so writeSnapshot by
    // itself has to bring back the account, the token and the capture space.
    WidgetBridge::writeSnapshot(data->store(), QStringLiteral("acc1"));
    FileWriteBehind::settle();
    const std::optional<WidgetSnapshot> mended = WidgetSnapshot::read(WidgetShared::folder());
    ASSERT_TRUE(mended);
    EXPECT_EQ(mended->accountId, QStringLiteral("acc1"));
    EXPECT_EQ(mended->ownerId, owner);
    EXPECT_EQ(mended->captureSpaceId, QStringLiteral("personal1"));
    // Exactly one copy may be set aside. The failed add above only reports the damage, so a second
    // copy would mean that it had moved the file as well.
    const QStringList aside = folder.entryList({QStringLiteral("widget-snapshot.damaged-*.json")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(folder.filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), noise);

    EXPECT_EQ(add(QStringLiteral("Buy milk")), VerbExit::done) << complained.join(' ').toStdString();
    ASSERT_EQ(captures().size(), 1);
    EXPECT_EQ(captures().first().title, QStringLiteral("Buy milk"));
    // The capture carries the token from before the damage, so it still belongs to the same owner.
    EXPECT_EQ(captures().first().ownerId, *owner);
}

TEST_F(AddItemIntentTest, TheRunningApplicationKeepsItsLanguageAndOverrides)
{
    // The snapshot stays in Kazakh while the program is then switched to English with one text
    // replaced, so the two sources of language can be told apart.
    openedOnce(QStringLiteral("kk"));
    const L10n::Overrides overrides{{QStringLiteral("companion.failed"), QStringLiteral("Custom failure")}};
    L10n::configure(QStringLiteral("en"), overrides);
    // Fills the queue, so that the next add must answer with companion.failed, the very text that
    // is overridden.
    for (int i = 0; i < 32; ++i)
        AddItemIntent{QStringLiteral("task %1").arg(i)}.perform(clock.now());
    const AddItemIntent::Result result = AddItemIntent{QStringLiteral("one more")}.perform(clock.now());
    EXPECT_EQ(result.dialog, L10n::string(QStringLiteral("companion.failed"), {}, QStringLiteral("kk"), {}))
        << "in the snapshot's language, without the application's overrides";
    // Answering in Kazakh must not leave the program in that language or drop its replaced text.
    EXPECT_EQ(L10n::locale(), QStringLiteral("en"));
    EXPECT_EQ(L10n::string(QStringLiteral("companion.failed")), QStringLiteral("Custom failure"));
}

TEST_F(AddItemIntentTest, TheCommandLineSavesHereAndTellsTheRunningProgram)
{
    openedOnce();
    QStringList printed;
    QStringList complained;
    QList<QUrl> sent;
    // Notes each address and answers false, as when no running program takes it.
    ZazorShortcuts::Send send = [&sent](const QUrl& url) {
        sent.append(url);
        return false;
    };
    // send is captured by reference, so giving it a new function near the end changes what this
    // helper does.
    const auto run = [&](const IntentCommand& command) {
        return runTask(ZazorShortcuts::runCommandLine(
            command, send, [&printed](const QString& line) { printed.append(line); },
            [&complained](const QString& line) { complained.append(line); }, clock));
    };
    // The code is 0 although send answers false: the capture is already in the file, and telling a
    // running program comes on top of that.
    EXPECT_EQ(run(IntentCommand{Verb::add, QStringLiteral("Call mum")}), 0);
    EXPECT_TRUE(printed.last().startsWith(QStringLiteral("Saved in Zazor: Call mum.")));
    ASSERT_EQ(sent.size(), 1);
    // What the answer repeats of the title does not steer the terminal.
    EXPECT_EQ(run(IntentCommand{Verb::add, QStringLiteral("Call \x1b[2Jdad")}), 0);
    EXPECT_FALSE(printed.last().contains(QChar(0x1b)));
    // Removes the address of the second add, which leaves one. The size checked after the refusals
    // then shows that a refused text sends nothing.
    sent.removeLast();
    EXPECT_EQ(IntentCommand::fromAddress(sent.first())->verb, Verb::captured);
    EXPECT_TRUE(complained.isEmpty());

    // A text refused is told as the other refusals are, not as an answer.
    const qsizetype answers = printed.size();
    // The first text is blank once trimmed; the second is one letter over the account's limit of
    // 500.
    for (const QString& refused : {QStringLiteral("   "), QString(501, QLatin1Char('a'))}) {
        EXPECT_EQ(run(IntentCommand{Verb::add, refused}), VerbExit::refused);
        EXPECT_EQ(complained.last(), QStringLiteral("Enter a task up to 500 characters long."));
    }
    EXPECT_EQ(complained.size(), 2);
    EXPECT_EQ(printed.size(), answers);
    EXPECT_EQ(sent.size(), 1);
    // Two are waiting: the queue takes as many more as it holds.
    for (int i = 2; i < WidgetCaptures::maxStored; ++i)
        ASSERT_EQ(run(IntentCommand{Verb::add, QStringLiteral("task %1").arg(i)}), VerbExit::done);
    const qsizetype complaints = complained.size();
    EXPECT_EQ(run(IntentCommand{Verb::add, QStringLiteral("one more")}), VerbExit::notSaved) << "the queue is full";
    EXPECT_EQ(complained.size(), complaints + 1) << "what saved nothing is told as a refusal";

    EXPECT_EQ(run(IntentCommand{Verb::say, {}}), std::nullopt)
        << "nobody took it: the program starts with voice capture";
    // Now something takes the address, so say ends with 0 here instead of leaving the work to a
    // program that still has to start.
    send = [](const QUrl&) { return true; };
    EXPECT_EQ(run(IntentCommand{Verb::say, {}}), 0);
}

TEST_F(AddItemIntentTest, TheProgramStartsAsUsualWithoutAVerb)
{
    // No value means that the program should go on starting; a number is the code to exit with.
    EXPECT_EQ(ZazorShortcuts::runFromArguments({QStringLiteral("--guest")}), std::nullopt);
    EXPECT_EQ(ZazorShortcuts::runFromArguments({QStringLiteral("add"), QStringLiteral("Milk")}), VerbExit::notSetUp)
        << "answered with the open-first text, nothing written";
    EXPECT_FALSE(WidgetSnapshot::read(WidgetShared::folder()).has_value());
}

TEST_F(AddItemIntentTest, TheRunningProgramOpensVoiceCaptureForSay)
{
    // The pending link is shared, so it is cleared first to show that the link found comes from
    // this call, and again afterwards for the sake of later tests.
    PushCenter::shared().setPendingLink(std::nullopt);
    runTask(ZazorShortcuts::handle(IntentCommand{Verb::say, {}}, clock));
    EXPECT_EQ(PushCenter::shared().pendingLink(), DeepLink::voice());
    PushCenter::shared().setPendingLink(std::nullopt);
}

// An intent address from outside (a link on a web page the desktop opened)
// saves nothing and changes no setting: an add waits in quick add, filled in.
TEST_F(AddItemIntentTest, AnIntentAddressFromOutsideOpensScreensAndChangesNothing)
{
    // With a snapshot in place a capture could be saved, so the empty list at the end shows that
    // open did not try, not that it was unable to.
    openedOnce();
    struct Case {
        IntentCommand command;
        std::optional<DeepLink> opens;
        QString typedIn;
    };
    // add opens the form for a new item with its text filled in, and say opens voice capture.
    // focus would change a setting and captured would ask for a sync, so neither opens a screen
    // nor has an effect here.
    const QList<Case> cases{
        {IntentCommand{Verb::add, QStringLiteral("Call the bank today")}, DeepLink::newItem(),
         QStringLiteral("Call the bank today")},
        {IntentCommand{Verb::say, {}}, DeepLink::voice(), {}},
        {IntentCommand{Verb::focus, QStringLiteral("rest")}, std::nullopt, {}},
        {IntentCommand{Verb::captured, {}}, std::nullopt, {}},
    };
    int syncs = 0;
    WatchPhoneBridge::shared().onPending = [&syncs]() -> QCoro::Task<> {
        ++syncs;
        co_return;
    };
    for (const Case& c : cases) {
        // Link and text are cleared for every row; otherwise the link left by say would still be
        // there when focus is expected to open nothing.
        PushCenter::shared().setPendingLink(std::nullopt);
        QuickAddPrefill::clear();
        ZazorShortcuts::open(c.command);
        EXPECT_EQ(PushCenter::shared().pendingLink(), c.opens) << IntentCommand::word(c.command.verb).toStdString();
        EXPECT_EQ(QuickAddPrefill::current(), c.typedIn) << IntentCommand::word(c.command.verb).toStdString();
    }
    QuickAddPrefill::clear();
    EXPECT_TRUE(captures().isEmpty());
    EXPECT_EQ(syncs, 0);
    PushCenter::shared().setPendingLink(std::nullopt);
}

}  // namespace zazor_shortcuts_test
