#include "DozudOru/app/SettingsRecovery.h"

#include "ZazorKit/session/Session.h"
#include "api/client/JsonWriter.h"
#include "l10n/generated/Storage.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QStringDecoder>

Q_LOGGING_CATEGORY(logSettingsRecovery, "app.zazor.client.settings")

namespace settings_recovery {

const QString userKey = QStringLiteral("localWorkspaceUser");
const QString activeKey = QStringLiteral("localWorkspaceActive");
const QString transferKey = QStringLiteral("localTransferAccount");

std::optional<QString> pendingNotice;

// The text of the file as the settings write it: UTF-8 with no control
// character but the line breaks and tabs. None for anything else.
std::optional<QString> text(const QByteArray& bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    for (const QChar c : decoded) {
        const bool control = c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t';
        if (control || c.unicode() == 0x7F || c == QChar::ReplacementCharacter)
            return std::nullopt;
    }
    return decoded;
}

bool isWholeLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    return trimmed.isEmpty() || (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) || trimmed.startsWith(u';')
        || trimmed.startsWith(u'#') || trimmed.contains(u'=');
}

// The whole lines of the file: a last line without its line break was cut
// short, and a line that is neither a group, a comment nor a key's was
// broken; both go.
QString soundLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    // After the last line break: empty, or the cut line.
    lines.removeLast();
    QString kept;
    for (const QString& line : std::as_const(lines)) {
        if (isWholeLine(line))
            kept += line + u'\n';
    }
    return kept;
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

bool write(const QString& path, const QString& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(content.toUtf8());
    return file.commit();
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

QString SettingsRecovery::Outcome::notice() const
{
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
    if (bytes.isEmpty())
        return std::nullopt;
    const std::optional<QString> read = text(bytes);
    const QString kept = read ? soundLines(*read) : QString();
    bool damaged = !read || kept != *read;
    if (!damaged) {
        const QSettings settings(path, QSettings::NativeFormat);
        damaged = settings.contains(userKey) && !Session::savedLocalUser(settings);
    }
    if (!damaged)
        return std::nullopt;

    Outcome outcome{asideName(path, now)};
    if (!QFile::rename(path, outcome.keptAs) || !write(path, kept)) {
        qCWarning(logSettingsRecovery) << "a damaged settings file could not be set aside";
        return std::nullopt;
    }
    qCWarning(logSettingsRecovery) << "the settings file was damaged; it is kept as" << outcome.keptAs;
    QSettings settings(path, QSettings::NativeFormat);
    if (settings.contains(userKey) && !Session::savedLocalUser(settings))
        settings.remove(userKey);
    outcome.workspaceFound = nameWorkspace(settings, find);
    settings.sync();
    return outcome;
}

void SettingsRecovery::repairAtStart()
{
#if defined(Q_OS_DARWIN)
    // There the settings are the system's preferences, not a file of ours.
    return;
#endif
    const QString path = QSettings().fileName();
    const std::optional<Outcome> outcome = repair(
        path, [](const QStringList& named) { return EarlierGuestWorkspace::find(named); },
        QDateTime::currentDateTimeUtc());
    if (outcome)
        settings_recovery::pendingNotice = outcome->notice();
}

std::optional<QString> SettingsRecovery::takeNotice()
{
    return std::exchange(settings_recovery::pendingNotice, std::nullopt);
}
