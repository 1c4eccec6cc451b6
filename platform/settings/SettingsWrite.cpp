#include "platform/settings/SettingsWrite.h"

#include "platform/files/FileWriteBehind.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <atomic>
#include <memory>

#include <cstdio>
#include <sys/stat.h>

namespace settings_write {

// Which version of the file is on the disk: a write replaces it.
struct Stamp {
    ino_t inode = 0;
    timespec modified{};
    off_t size = 0;
    bool operator==(const Stamp& other) const
    {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec
            && modified.tv_nsec == other.modified.tv_nsec && size == other.size;
    }
};

Stamp stampOf(const QString& path)
{
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_ino, status.st_mtim, status.st_size};
}

// Every key the settings hold, with its value.
QVariantMap valuesOf(QSettings& settings)
{
    QVariantMap values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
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

// Writes into the file at `path` what changed from `before` to `after`,
// merged with what the file holds, without the settings object of the
// window: a second object on the same file would share its lock. A key the
// file no longer has as it was left keeps what it has: another program
// wrote it, or the settings themselves as they went (a later value than
// this one), and the settings write theirs once the hold is over. A copy of
// the file, under a name of its own, takes the changes and then replaces
// it, under the lock file that QSettings writes under. False when it could
// not.
bool writeChanges(const QString& path, QSettings::Format format, const QVariantMap& before,
                  const QVariantMap& after)
{
    static std::atomic<int> copies = 0;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        return false;
    // A name not used before in this run: QSettings keeps what it read of a
    // file by its name and would take a copy of the same size and time for
    // the one before.
    const QString copy = path + QStringLiteral(".aside-%1").arg(copies++);
    QFile::remove(copy);
    if (QFile::exists(path) && !QFile::copy(path, copy))
        return false;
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
        changed.sync();
        if (changed.status() != QSettings::NoError) {
            QFile::remove(copy);
            return false;
        }
    }
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(copy);
        return false;
    }
    return true;
}

// The values last written aside, read and written on the file writer alone
// (it runs one change at a time).
struct WrittenAside {
    QVariantMap values;
};

// Holds back the request to write that the settings post to themselves
// after a change, has the file writer write their file, then hands the
// request on: their own write then finds nothing to do but look at the
// file. While the file writer writes, the settings wait for it to read a
// value (the two objects share one lock), so the changes made in the first
// moments are written aside instead (writeChanges), each within a watch's
// interval, and once those moments are over by the writer as above.
class SavedBehind : public QObject {
public:
    SavedBehind(QSettings& settings, std::chrono::milliseconds hold)
        : QObject(&settings), settings_(settings), held_(hold),
          aside_(std::make_shared<WrittenAside>(WrittenAside{valuesOf(settings)})), asideValues_(aside_->values)
    {
        settings.installEventFilter(this);
        watch_.setInterval(watchInterval);
        connect(&watch_, &QTimer::timeout, this, [this] { writeAside(); });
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
        FileWriteBehind::change(settings_.fileName(), [self = QPointer<SavedBehind>(this), path = settings_.fileName(),
                                                       format = settings_.format()] {
            const Stamp before = stampOf(path);
            QSettings(path, format).sync();
            const bool wrote = !(stampOf(path) == before);
            if (QCoreApplication* application = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    application, [self, wrote] { if (self) self->saved(wrote); }, Qt::QueuedConnection);
        });
    }

    // A change made while the file writer wrote asks for no write of its
    // own (the settings ask once until they are written): the writer looks
    // again until it finds nothing left to write, so that the settings'
    // own write never has any.
    void saved(bool wrote)
    {
        if (wrote) {
            save();
            return;
        }
        saving_ = false;
        handing_ = true;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&settings_, &request);
        handing_ = false;
    }

    QSettings& settings_;
    const QDeadlineTimer held_;
    QTimer watch_;
    const std::shared_ptr<WrittenAside> aside_;
    // The values last handed to the writer aside.
    QVariantMap asideValues_;
    bool saving_ = false;
    bool handing_ = false;
};

}  // namespace settings_write

bool SettingsWrite::setIfChanged(QSettings& settings, QAnyStringView key, const QVariant& value)
{
    if (settings_write::holds(settings, key, value))
        return false;
    settings.setValue(key, value);
    return true;
}

void SettingsWrite::saveBehind(QSettings& settings, std::chrono::milliseconds hold)
{
    if (!settings.findChild<settings_write::SavedBehind*>(QString(), Qt::FindDirectChildrenOnly))
        new settings_write::SavedBehind(settings, hold);
}
