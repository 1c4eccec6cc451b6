#include "platform/settings/SettingsWrite.h"

#include "platform/files/FileWriteBehind.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QVariant>

namespace settings_write {

// Holds back the request to write that the settings post to themselves
// after a change, has the file writer write their file, then hands the
// request on: their own write then finds nothing to do but look at the file.
class SavedBehind : public QObject {
public:
    explicit SavedBehind(QSettings& settings) : QObject(&settings), settings_(settings)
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
            save();
        }
        return true;
    }

private:
    void save()
    {
        FileWriteBehind::change(settings_.fileName(), [self = QPointer<SavedBehind>(this), path = settings_.fileName(),
                                                       format = settings_.format()] {
            QSettings(path, format).sync();
            if (QCoreApplication* application = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    application, [self] { if (self) self->saved(); }, Qt::QueuedConnection);
        });
    }

    void saved()
    {
        saving_ = false;
        handing_ = true;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&settings_, &request);
        handing_ = false;
    }

    QSettings& settings_;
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

void SettingsWrite::saveBehind(QSettings& settings)
{
    if (!settings.findChild<settings_write::SavedBehind*>(QString(), Qt::FindDirectChildrenOnly))
        new settings_write::SavedBehind(settings);
}
