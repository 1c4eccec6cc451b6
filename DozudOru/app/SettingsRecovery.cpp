#include "DozudOru/app/SettingsRecovery.h"

#include "ZazorKit/session/Session.h"
#include "api/client/JsonWriter.h"
#include "l10n/generated/Storage.h"
#include "platform/files/WholeFile.h"
#include "platform/settings/SettingsWrite.h"
#include "store/LocalStore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QStringDecoder>

Q_LOGGING_CATEGORY(logSettingsRecovery, "app.zazor.client.settings")

namespace settings_recovery {

const QString userKey = QStringLiteral("localWorkspaceUser");
const QString activeKey = QStringLiteral("localWorkspaceActive");
const QString transferKey = QStringLiteral("localTransferAccount");

// What the repair at start did, told once the interface language is set.
std::optional<SettingsRecovery::Outcome> pending;

// A line as the settings write it, without its line break: UTF-8 (U+FFFD
// and U+007F too, which they write as they are) with no control character
// but a tab; the others they write as escapes. A carriage return ends a
// line, as they write it on some systems; inside one it is no character of
// theirs, and as they read it as a line break it would give keys that no
// write gives back.
std::optional<QString> textLine(QByteArray bytes)
{
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    for (const QChar c : decoded) {
        if (c.unicode() < 0x20 && c != u'\t')
            return std::nullopt;
    }
    return decoded;
}

// How the settings' reader takes a line of their file, as it reads it: a
// group line (a "[" first, whatever it holds) names the group of the keys
// after it, a key's line holds an "=" outside quotes, a blank line or a
// comment (a ";" first) is nothing of theirs; any other line is broken.
enum class Line { nothing, group, key, broken };

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Without the blanks the reader skips before a line: spaces and tabs.
QStringView unindented(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return text;
}

// Without the blanks the reader skips around a key's or group's name.
QStringView unpadded(QStringView text)
{
    text = unindented(text);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// A key's or group's name as the reader unescapes it: a backslash is a
// slash, and "%XX" or "%UXXXX" in hexadecimal the character it codes.
QString unescaped(QStringView name)
{
    QString result;
    for (qsizetype i = 0; i < name.size();) {
        const QChar c = name.at(i);
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        const qsizetype digits = i + 1 < name.size() && name.at(i + 1) == u'U' ? 4 : 2;
        const qsizetype first = i + 1 + (digits == 4 ? 1 : 0);
        bool coded = false;
        const ushort code = c == u'%' && first + digits <= name.size()
                                ? name.sliced(first, digits).toUShort(&coded, 16)
                                : 0;
        if (!coded) {
            result += c;
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// What the reader takes of a line: up to a ";" outside quotes (a comment
// follows), with the first "=" outside quotes in it, if any.
struct Reading {
    QStringView text;
    qsizetype equals = -1;
};

// What the reader takes of `line`, its blanks before it skipped; none when
// a quote is left open or a backslash ends it: the reader then goes on into
// the next line, and does not read this one as itself.
std::optional<Reading> readingOf(QStringView line)
{
    Reading reading{line};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'\\' && ++i == line.size())
            return std::nullopt;
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'=' && !quoted && reading.equals < 0)
            reading.equals = i;
        else if (c == u';' && !quoted) {
            reading.text.truncate(i);
            return reading;
        }
    }
    if (quoted)
        return std::nullopt;
    return reading;
}

// What a group line (`line`, a "[" first) makes the keys after it start
// with: nothing for the top group, else its name and a slash. None when it
// does not close its name with "]", or names a group the program cannot
// name (none, or one with a slash at either end or two together): the file
// would not take a write that holds what was read.
std::optional<QString> groupOf(QStringView line)
{
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    const QStringView name = unpadded(line.sliced(1, close - 1));
    if (name.compare(u"general", Qt::CaseInsensitive) == 0)
        return QString();
    const QString named =
        name.compare(u"%general", Qt::CaseInsensitive) == 0 ? name.sliced(1).toString() : unescaped(name);
    if (!SettingsWrite::canName(named))
        return std::nullopt;
    return named + u'/';
}

// What the reader makes of `text`, one line of the file, in `group` (what
// the keys of the last group line start with), which a group line sets. A
// key must be one the program can name, as a group must.
Line readLine(const QString& text, QString& group)
{
    const std::optional<Reading> reading = readingOf(unindented(text));
    if (!reading)
        return Line::broken;
    if (reading->text.isEmpty())
        return Line::nothing;
    if (reading->text.front() == u'[') {
        const std::optional<QString> named = groupOf(reading->text);
        if (!named)
            return Line::broken;
        group = *named;
        return Line::group;
    }
    if (reading->equals < 0)
        return Line::broken;
    const QString key = group + unescaped(unpadded(reading->text.first(reading->equals)));
    return SettingsWrite::canName(key) ? Line::key : Line::broken;
}

struct Sound {
    QString lines;
    // Whether anything was dropped.
    bool damaged = false;
    // Whether a key's line is among those kept.
    bool keys = false;
};

// The whole lines of the file: a last line without its line break was cut
// short (perhaps inside a character), and a line that is not text, or that
// the settings do not read as a group, a comment or a key's, was broken;
// both go, so random bytes, whose lines are not text, keep nothing. The
// keys after a broken group line fall in the group before it, as the
// settings read the file written without it.
Sound soundLines(const QByteArray& bytes)
{
    Sound sound;
    const qsizetype end = bytes.lastIndexOf('\n') + 1;
    sound.damaged = end < bytes.size();
    QList<QByteArray> lines = bytes.left(end).split('\n');
    // After the last line break: nothing.
    lines.removeLast();
    QString group;
    for (const QByteArray& line : std::as_const(lines)) {
        const std::optional<QString> text = textLine(line);
        const Line read = text ? readLine(*text, group) : Line::broken;
        if (read == Line::broken) {
            sound.damaged = true;
            continue;
        }
        sound.lines += *text + u'\n';
        sound.keys = sound.keys || read == Line::key;
    }
    return sound;
}

// Whether the program has run in this profile before: a store of an account
// or a guest is on the device. Its settings file is never empty then, as
// the one the start makes in a new profile is.
bool usedBefore()
{
    try {
        return !QDir(LocalStore::databaseFolder())
                    .entryList({QStringLiteral("zazor-*.sqlite")}, QDir::Files)
                    .isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

// The damaged file's new name beside it, one that no file has yet.
QString asideName(const QString& path, const QDateTime& now)
{
    const QString base = path + QStringLiteral(".damaged-") + now.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

// Writes `content` in place of the damaged file, which is set aside as
// `aside` only once the new one is on the disk: a disk without room leaves
// the damaged file where it was, for the settings to read what they can and
// a later start to repair, rather than no settings file at all.
bool replace(const QString& path, const QString& aside, const QString& content)
{
    WholeFile file(path);
    if (!file.open() || !file.write(content.toUtf8()) || !QFile::rename(path, aside))
        return false;
    if (file.commit())
        return true;
    QFile::rename(aside, path);
    return false;
}

// Every word of the keys and values left: an id the settings still hold
// (a deferred move's, a key per user) tells which workspace was theirs.
QStringList words(const QSettings& settings)
{
    QStringList found;
    for (const QString& key : settings.allKeys()) {
        found += key.split(u'.', Qt::SkipEmptyParts);
        found += settings.value(key).toString();
    }
    return found;
}

// Names the found workspace in the settings as the session names its own.
bool nameWorkspace(QSettings& settings, const SettingsRecovery::FindWorkspace& find)
{
    if (Session::savedLocalUser(settings) || settings.contains(transferKey))
        return false;
    const std::optional<EarlierGuestWorkspace> found = find(words(settings));
    if (!found)
        return false;
    settings.setValue(userKey, JsonWriter::serialize(found->user));
    if (found->transferAccount)
        settings.setValue(transferKey, *found->transferAccount);
    else if (!settings.contains(activeKey))
        settings.setValue(activeKey, true);
    return true;
}

}  // namespace settings_recovery

// The settings here are a plain file that a crash or a full disk can leave
// damaged, which a platform's own defaults store never is: the user is told
// what was kept and where the damaged file lies.
QString SettingsRecovery::Outcome::notice() const
{
    if (!repaired)
        return L10n::Storage::settingsNotRepaired(path);
    if (keptSome)
        return workspaceFound ? L10n::Storage::settingsKeptFound(keptAs) : L10n::Storage::settingsKept(keptAs);
    return workspaceFound ? L10n::Storage::settingsResetFound(keptAs) : L10n::Storage::settingsReset(keptAs);
}

std::optional<SettingsRecovery::Outcome> SettingsRecovery::repair(const QString& path, const FindWorkspace& find,
                                                                  const QDateTime& now)
{
    using namespace settings_recovery;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    file.close();
    const Sound kept = soundLines(bytes);
    // Emptied (by a write cut short) after a run had written its settings.
    bool damaged = kept.damaged || (bytes.isEmpty() && usedBefore());
    if (!damaged && !bytes.isEmpty()) {
        const QSettings settings(path, QSettings::NativeFormat);
        damaged = settings.contains(userKey) && !Session::savedLocalUser(settings);
    }
    if (!damaged)
        return std::nullopt;

    Outcome outcome;
    outcome.path = path;
    outcome.keptAs = asideName(path, now);
    if (!replace(path, outcome.keptAs, kept.lines)) {
        qCWarning(logSettingsRecovery) << "a damaged settings file could not be repaired; it stays as it is";
        outcome.keptAs.clear();
        outcome.repaired = false;
        return outcome;
    }
    qCWarning(logSettingsRecovery) << "the settings file was damaged; it is kept as" << outcome.keptAs;
    QSettings settings(path, QSettings::NativeFormat);
    if (settings.contains(userKey) && !Session::savedLocalUser(settings))
        settings.remove(userKey);
    const bool named = nameWorkspace(settings, find);
    outcome.keptSome = kept.keys;
    // Found is told only once the settings hold it: a disk that took the
    // lines kept but not the guest's user leaves the file without it.
    const bool written = SettingsWrite::syncWhole(settings);
    outcome.workspaceFound = named && written;
    return outcome;
}

void SettingsRecovery::repairAtStart()
{
#if defined(Q_OS_DARWIN)
    // There the settings are the system's preferences, not a file of ours.
    return;
#endif
    const QString path = QSettings().fileName();
    settings_recovery::pending = repair(
        path, [](const QStringList& named) { return EarlierGuestWorkspace::find(named); },
        QDateTime::currentDateTimeUtc());
}

std::optional<SettingsRecovery::Outcome> SettingsRecovery::takeOutcome()
{
    return std::exchange(settings_recovery::pending, std::nullopt);
}
