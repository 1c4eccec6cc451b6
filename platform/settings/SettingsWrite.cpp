#include "platform/settings/SettingsWrite.h"

#include "platform/files/FileWriteBehind.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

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

// Holds back the request to write that the settings post to themselves
// after a change, has the file writer write their file, then hands the
// request on: their own write then finds nothing to do but look at the
// file. While the file writer writes, the settings wait for it to read a
// value (the two objects share one lock), so the changes made in the first
// moments are written once those are over, all in one write.
class SavedBehind : public QObject {
public:
    SavedBehind(QSettings& settings, std::chrono::milliseconds hold)
        : QObject(&settings), settings_(settings), held_(hold)
    {
        settings.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &settings_ || event->type() != QEvent::UpdateRequest || handing_)
            return false;
        if (!saving_) {
            saving_ = true;
            QTimer::singleShot(int(held_.remainingTime()), this, [this] { save(); });
        }
        return true;
    }

private:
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
    bool saving_ = false;
    bool handing_ = false;
};

}  // namespace settings_write

bool SettingsWrite::setIfChanged(QSettings& settings, QAnyStringView key, const QVariant& value)
{
    if (settings.contains(key)) {
        QVariant stored = settings.value(key);
        const bool comparable = stored.metaType() == value.metaType() || stored.convert(value.metaType());
        if (comparable && stored == value)
            return false;
    }
    settings.setValue(key, value);
    return true;
}

void SettingsWrite::saveBehind(QSettings& settings, std::chrono::milliseconds hold)
{
    if (!settings.findChild<settings_write::SavedBehind*>(QString(), Qt::FindDirectChildrenOnly))
        new settings_write::SavedBehind(settings, hold);
}
