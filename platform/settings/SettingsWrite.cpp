#include "platform/settings/SettingsWrite.h"

#include "platform/files/FileStamp.h"
#include "platform/files/FileWriteBehind.h"
#include "platform/files/PrivateFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <algorithm>
#include <atomic>
#include <memory>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace settings_write {

Q_LOGGING_CATEGORY(logSettings, "app.zazor.client.settings")

// Every key the settings hold, with its value.
QVariantMap valuesOf(QSettings& settings)
{
    QVariantMap values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// The keys of the settings' own file, without those of the files they fall
// back on (the organisation's, the system's), which they never write.
QStringList ownKeys(QSettings& settings)
{
    const bool fallbacks = settings.fallbacksEnabled();
    settings.setFallbacksEnabled(false);
    QStringList keys = settings.allKeys();
    settings.setFallbacksEnabled(fallbacks);
    return keys;
}

// Whether `settings` hold `value` under `key`, read back as its type: a
// file gives numbers and flags as text.
bool holds(QSettings& settings, QAnyStringView key, const QVariant& value)
{
    if (!settings.contains(key))
        return false;
    QVariant stored = settings.value(key);
    const bool comparable = stored.metaType() == value.metaType() || stored.convert(value.metaType());
    return comparable && stored == value;
}

// Whether the file still has at `key` what it had when last written here
// (`before`: a value, or no key at all).
bool asLeft(QSettings& file, const QString& key, const QVariantMap& before)
{
    const auto was = before.constFind(key);
    return was == before.cend() ? !file.contains(key) : holds(file, key, *was);
}

// A name beside `path` not used before in this run: QSettings keeps what it
// read of a file by its name and would take a file of the same size and
// time under a name used before for the one it read then.
QString freshName(const QString& path)
{
    static std::atomic<int> names = 0;
    const QString name = path + QStringLiteral(".aside-%1").arg(names++);
    QFile::remove(name);
    return name;
}

// Whether the settings write their file as text, in lines (the format this
// file knows how to check); elsewhere the system's own store keeps them.
bool writesLines(QSettings::Format format)
{
#if defined(Q_OS_DARWIN)
    return format == QSettings::IniFormat;
#else
    return format == QSettings::IniFormat || format == QSettings::NativeFormat;
#endif
}

// Keeps the file at `path` as it is under a fresh name, with no new bytes
// on the disk (a second link to it), or as a copy where links are not
// made. None when it could not; an empty name when there is no file.
std::optional<QString> keepAside(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QString();
    const QString kept = freshName(path);
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0)
        return kept;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || PrivateFile::save(kept, bytes))
        return std::nullopt;
    return kept;
}

QSet<QString> namedOf(const QStringList& keys)
{
    QSet<QString> found;
    for (const QString& key : keys) {
        if (SettingsWrite::canName(key))
            found.insert(key);
    }
    return found;
}

// Whether the settings file at `path` holds all of the `keys` written: the
// settings write through QSaveFile, which on a full disk puts a file cut
// short in the old one's place and reports success. They end every line
// with a line break, so a file cut inside a line lacks its last one and a
// file cut after a line lacks a key: the keys the file gives, read again
// through a name of its own, are then not all that were written. Keys the
// program cannot name are not looked for.
bool isWhole(const QString& path, QSettings::Format format, const QStringList& keys)
{
    if (!writesLines(format))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (keys.isEmpty())
        return bytes.trimmed().isEmpty();
    if (!bytes.endsWith('\n'))
        return false;
    const std::optional<QString> reading = keepAside(path);
    if (!reading || reading->isEmpty())
        return false;
    QStringList found;
    {
        QSettings written(*reading, format);
        found = ownKeys(written);
    }
    QFile::remove(*reading);
    return namedOf(found) == namedOf(keys);
}

// Writes into the file at `path` what changed from `before` to `after`,
// merged with what the file holds, without the settings object of the
// window: a second object on the same file would share its lock. A key the
// file no longer has as it was left keeps what it has: another program
// wrote it, or the settings themselves as they went (a later value than
// this one), and the settings write theirs once the hold is over. A copy of
// the file, under a name of its own, takes the changes and then replaces
// it, once it is whole, under the lock file that QSettings writes under.
// False when it could not; the file then stays as it was.
bool writeChanges(const QString& path, QSettings::Format format, const QVariantMap& before,
                  const QVariantMap& after)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        return false;
    const QString copy = freshName(path);
    if (QFile original(path); original.exists()) {
        if (!original.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = original.readAll();
        if (original.error() != QFileDevice::NoError || PrivateFile::save(copy, bytes))
            return false;
    }
    QStringList keys;
    {
        QSettings changed(copy, format);
        for (auto value = after.cbegin(); value != after.cend(); ++value) {
            const auto was = before.constFind(value.key());
            if ((was == before.cend() || *was != *value) && asLeft(changed, value.key(), before))
                changed.setValue(value.key(), *value);
        }
        for (auto value = before.cbegin(); value != before.cend(); ++value) {
            if (!after.contains(value.key()) && asLeft(changed, value.key(), before))
                changed.remove(value.key());
        }
        // Counted before the write, which reads the file again after it.
        keys = changed.allKeys();
        // An error met in reading (a line of a damaged file that the
        // settings skip) they keep, and it says nothing of the write: the
        // file itself tells then.
        const QSettings::Status read = changed.status();
        changed.sync();
        if (read == QSettings::NoError && changed.status() != QSettings::NoError) {
            QFile::remove(copy);
            return false;
        }
    }
    if (!isWhole(copy, format, keys)
        || std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(copy);
        return false;
    }
    return true;
}

// Whether the file at `path` (none: no file) holds exactly `values`, each
// read back as its type. Read through a name of its own, never through the
// settings' own object, which holds what it has not written yet.
bool fileHolds(const QString& path, QSettings::Format format, const QVariantMap& values)
{
    if (path.isEmpty())
        return values.isEmpty();
    QSettings file(path, format);
    if (namedOf(ownKeys(file)) != namedOf(values.keys()))
        return false;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (SettingsWrite::canName(value.key()) && !holds(file, value.key(), *value))
            return false;
    }
    return true;
}

// What became of a write through the settings' own object (writeThrough).
struct Written {
    // Whether the file changed.
    bool wrote = false;
    // Whether what the settings hold is not all in the file: they wrote
    // nothing, or a file cut short, which gave way to the file as it was.
    bool failed = false;
    // The file as it was, kept under a name of its own, when the settings
    // count it as written though it is not: it goes back in its place on
    // the settings' thread, which marks their values as unwritten again.
    // Empty for a file that was not there.
    std::optional<QString> kept;
    // What that file held.
    QVariantMap keptValues;
    // What the settings held as they wrote: once they have written, they
    // hold what they read back from the file, which a full disk may have
    // left empty.
    QVariantMap meantValues;
};

// The values of the settings' own file, without those of the files they
// fall back on.
QVariantMap ownValues(QSettings& settings)
{
    QVariantMap values;
    for (const QString& key : ownKeys(settings))
        values.insert(key, settings.value(key));
    return values;
}

// Has the settings write their file as QSettings does, the file as it was
// kept aside until what they wrote is found whole. `existing` writes
// through that object, else a new one on the file at `path` does (which
// shares the unwritten changes of every other object on the file, and
// writes them as it is made). QSettings counts as written what a file cut
// short lacks: that is told (`Written::kept`), for the file kept to go back
// in its place and the values to be marked as unwritten again.
Written writeThrough(const QString& path, QSettings::Format format, QSettings* existing)
{
    Written written;
    const std::optional<QString> kept = keepAside(path);
    if (!kept) {
        written.failed = true;
        return written;
    }
    const FileStamp before = FileStamp::of(path);
    // The settings keep the first error they met: only one met now counts.
    const QSettings::Status earlier = existing ? existing->status() : QSettings::NoError;
    std::optional<QSettings> own;
    QSettings& settings = existing ? *existing : own.emplace(path, format);
    // What they mean to write is counted before they write: once written,
    // they read their file again (it changed), and a file a full disk left
    // empty would then hold as many keys as it has.
    const QVariantMap meant = ownValues(settings);
    settings.sync();
    written.wrote = !(FileStamp::of(path) == before);
    // A file written is judged by what it holds; a file left alone by
    // whether the settings met an error (nothing to write is none).
    // A file left alone is judged by whether the settings met an error
    // (nothing to write is none); once they have met one they keep it, so
    // then by whether the file, as kept aside, holds what they meant.
    if (written.wrote)
        written.failed = !isWhole(path, format, meant.keys());
    else if (earlier == QSettings::NoError)
        written.failed = settings.status() != QSettings::NoError;
    else
        written.failed = !fileHolds(*kept, format, meant);
    if (written.wrote && written.failed) {
        written.kept = kept;
        written.meantValues = meant;
        if (!kept->isEmpty()) {
            QSettings keptFile(*kept, format);
            written.keptValues = valuesOf(keptFile);
        }
    } else if (!kept->isEmpty()) {
        QFile::remove(*kept);
    }
    return written;
}

// Puts the file kept aside back in place of the one at `path` (none: no
// file was there).
void putBack(const QString& path, const QString& kept)
{
    if (kept.isEmpty())
        QFile::remove(path);
    else
        std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(path).constData());
}

// After a write that QSettings counted as done though the file it left was
// not whole: the file as it was goes back, and every value the settings
// meant to write is marked as unwritten again (a value set since then
// instead, and each key the file held that neither has as removed), so that
// the next write writes them all. What they hold now may be only what they
// read back from the file cut short, so what they meant is kept too.
void undoWritten(QSettings& settings, const Written& written)
{
    if (!written.kept)
        return;
    QVariantMap values = written.meantValues;
    values.insert(ownValues(settings));
    putBack(settings.fileName(), *written.kept);
    for (auto value = written.keptValues.cbegin(); value != written.keptValues.cend(); ++value) {
        if (!values.contains(value.key()))
            settings.remove(value.key());
    }
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        settings.setValue(value.key(), *value);
}

// A child object of the settings of the given kind; none when they have
// none. Looked for by its own type: the kinds here declare no meta-object,
// so a lookup through Qt's would take any child for them.
template <class Child> Child* childOf(QSettings& settings)
{
    for (QObject* child : settings.children()) {
        if (auto* found = dynamic_cast<Child*>(child))
            return found;
    }
    return nullptr;
}

// Those who want to know when the file of the settings holds all they hold
// (whenWhole), on the settings' thread.
class WholeWatch : public QObject {
public:
    explicit WholeWatch(QSettings& settings) : QObject(&settings) {}

    void add(QObject* context, std::function<void()> then) { calls_.append({context, std::move(then)}); }

    void tell()
    {
        calls_.removeIf([](const Call& call) { return !call.context; });
        // A call may add another, or end a context: the list as it is now.
        const QList<Call> calls = calls_;
        for (const Call& call : calls) {
            if (call.context)
                call.then();
        }
    }

private:
    struct Call {
        QPointer<QObject> context;
        std::function<void()> then;
    };
    QList<Call> calls_;
};

void tellWhole(QSettings& settings)
{
    if (WholeWatch* watch = childOf<WholeWatch>(settings))
        watch->tell();
}

// The values last written aside, read and written on the file writer alone
// (it runs one change at a time).
struct WrittenAside {
    QVariantMap values;
};

// What the file writer's last write through the settings came to, until
// the settings' thread takes it (or the settings write a last time).
struct Outcome {
    QMutex mutex;
    std::optional<Written> written;
};

// Holds back the request to write that the settings post to themselves
// after a change, has the file writer write their file, then hands the
// request on: their own write then finds nothing to do but look at the
// file. While the file writer writes, the settings wait for it to read a
// value (the two objects share one lock), so the changes made in the first
// moments are written aside instead (writeChanges), each within a watch's
// interval, and once those moments are over by the writer as above. A write
// that fails (a full or read-only disk) leaves the file as it was and the
// request held: the changes stay the settings' own, unwritten, and the
// writer tries again after `retry` and as the settings go (finish).
class SavedBehind : public QObject {
public:
    SavedBehind(QSettings& settings, std::chrono::milliseconds hold, std::chrono::milliseconds retry)
        : QObject(&settings), settings_(settings), held_(hold),
          aside_(std::make_shared<WrittenAside>(WrittenAside{valuesOf(settings)})), asideValues_(aside_->values),
          outcome_(std::make_shared<Outcome>())
    {
        settings.installEventFilter(this);
        watch_.setInterval(watchInterval);
        connect(&watch_, &QTimer::timeout, this, [this] { writeAside(); });
        retry_.setSingleShot(true);
        retry_.setInterval(retry);
        connect(&retry_, &QTimer::timeout, this, [this] { save(); });
    }

    // The settings write a last time, on their own thread: nothing is left
    // for the writer, and what it did last is taken as saved() would.
    void finish()
    {
        watch_.stop();
        retry_.stop();
        if (const std::optional<Written> written = takeOutcome())
            undoWritten(settings_, *written);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &settings_ || event->type() != QEvent::UpdateRequest || handing_)
            return false;
        if (!saving_) {
            saving_ = true;
            if (held_.hasExpired()) {
                save();
            } else {
                writeAside();
                watch_.start();
                QTimer::singleShot(int(held_.remainingTime()), this, [this] {
                    watch_.stop();
                    save();
                });
            }
        }
        return true;
    }

private:
    // How soon a change made within the hold reaches the disk: the settings
    // ask to be written once until they are, so later changes are looked for.
    static constexpr std::chrono::milliseconds watchInterval{50};

    // Within the hold: has the writer write what changed since the last
    // write aside, if anything did. The newest values replace a write not
    // begun yet, and the writer compares them with what it wrote last.
    void writeAside()
    {
        QVariantMap values = valuesOf(settings_);
        if (values == asideValues_)
            return;
        asideValues_ = values;
        FileWriteBehind::change(settings_.fileName(), [aside = aside_, values = std::move(values),
                                                       path = settings_.fileName(), format = settings_.format()] {
            if (writeChanges(path, format, aside->values, values))
                aside->values = values;
        });
    }

    void save()
    {
        FileWriteBehind::change(settings_.fileName(), [self = QPointer<SavedBehind>(this), outcome = outcome_,
                                                       path = settings_.fileName(), format = settings_.format()] {
            Written written = writeThrough(path, format, nullptr);
            QCoreApplication* application = QCoreApplication::instance();
            if (!application) {
                // Nobody is left to take the values again: the file goes
                // back as it was at least.
                if (written.kept)
                    putBack(path, *written.kept);
                return;
            }
            {
                QMutexLocker lock(&outcome->mutex);
                outcome->written = std::move(written);
            }
            QMetaObject::invokeMethod(
                application, [self] { if (self) self->saved(); }, Qt::QueuedConnection);
        });
    }

    std::optional<Written> takeOutcome()
    {
        QMutexLocker lock(&outcome_->mutex);
        return std::exchange(outcome_->written, std::nullopt);
    }

    // A change made while the file writer wrote asks for no write of its
    // own (the settings ask once until they are written): the writer looks
    // again until it finds nothing left to write, so that the settings'
    // own write never has any. A failed write is tried again later, the
    // request still held.
    void saved()
    {
        const std::optional<Written> written = takeOutcome();
        if (!written)
            return;
        undoWritten(settings_, *written);
        if (written->failed) {
            retry_.start();
            return;
        }
        if (written->wrote) {
            save();
            return;
        }
        saving_ = false;
        tellWhole(settings_);
        handing_ = true;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&settings_, &request);
        handing_ = false;
    }

    QSettings& settings_;
    const QDeadlineTimer held_;
    QTimer watch_;
    QTimer retry_;
    const std::shared_ptr<WrittenAside> aside_;
    // The values last handed to the writer aside.
    QVariantMap asideValues_;
    const std::shared_ptr<Outcome> outcome_;
    bool saving_ = false;
    bool handing_ = false;
};

}  // namespace settings_write

bool SettingsWrite::canName(const QString& key)
{
    return !key.isEmpty() && !key.startsWith(u'/') && !key.endsWith(u'/') && !key.contains(QStringLiteral("//"));
}

bool SettingsWrite::setIfChanged(QSettings& settings, QAnyStringView key, const QVariant& value)
{
    if (settings_write::holds(settings, key, value))
        return false;
    settings.setValue(key, value);
    return true;
}

void SettingsWrite::saveBehind(QSettings& settings, std::chrono::milliseconds hold, std::chrono::milliseconds retry)
{
    if (!settings_write::childOf<settings_write::SavedBehind>(settings))
        new settings_write::SavedBehind(settings, hold, retry);
}

bool SettingsWrite::syncWhole(QSettings& settings)
{
    using namespace settings_write;
    FileWriteBehind::settle();
    if (auto* behind = childOf<SavedBehind>(settings))
        behind->finish();
    const Written written = writeThrough(settings.fileName(), settings.format(), &settings);
    if (written.kept)
        putBack(settings.fileName(), *written.kept);
    if (written.failed)
        qCWarning(logSettings) << "the settings file could not take what the settings hold; it stays as it was:"
                               << settings.fileName();
    return !written.failed;
}

bool SettingsWrite::writeNow(QSettings& settings)
{
    using namespace settings_write;
    FileWriteBehind::settle();
    const Written written = writeThrough(settings.fileName(), settings.format(), &settings);
    undoWritten(settings, written);
    if (written.failed) {
        qCWarning(logSettings) << "the settings file could not take a change; it stays as it was:" << settings.fileName();
        return false;
    }
    tellWhole(settings);
    return true;
}

void SettingsWrite::whenWhole(QSettings& settings, QObject* context, std::function<void()> then)
{
    using namespace settings_write;
    WholeWatch* watch = childOf<WholeWatch>(settings);
    if (!watch)
        watch = new WholeWatch(settings);
    watch->add(context, std::move(then));
}

FileFailure::Kind SettingsWrite::failureOf(const QSettings& settings)
{
    const QString path = settings.fileName();
    const QByteArray trial = QFile::encodeName(settings_write::freshName(path));
    const int file = ::open(trial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        const FileFailure::Kind kind = FileFailure::kindOf(errno);
        if (kind != FileFailure::Kind::readOnly)
            return kind;
        // The trial is a new file beside the settings: what refused it is
        // their folder, or, on a disk mounted read-only, the disk; the user
        // can mend the one by its permissions, not the other.
        struct statvfs disk {};
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        if (::statvfs(folder.constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
            return FileFailure::Kind::readOnlyDisk;
        return FileFailure::Kind::readOnlyFolder;
    }
    // What a new copy of the file needs: its bytes and a block more.
    const QByteArray bytes(int(std::min<qint64>(QFileInfo(path).size() + 4096, 1 << 20)), '\0');
    int error = 0;
    for (qsizetype done = 0; done < bytes.size() && !error;) {
        const ssize_t wrote = ::write(file, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote >= 0)
            done += wrote;
        else if (errno != EINTR)
            error = errno;
    }
    if (!error && ::fsync(file) != 0)
        error = errno;
    ::close(file);
    ::unlink(trial.constData());
    return error ? FileFailure::kindOf(error) : FileFailure::Kind::other;
}
