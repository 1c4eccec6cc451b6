#include "DozudOru/main/CompletionSound.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtMultimedia/QSoundEffect>

namespace completion_sound {

const QString resource = QStringLiteral(":/sounds/completion.wav");
int count = 0;

}  // namespace completion_sound

namespace CompletionSound {

void play()
{
    ++completion_sound::count;
    if (!QFile::exists(completion_sound::resource))
        return;
    static QSoundEffect* effect = [] {
        auto* sound = new QSoundEffect;
        sound->setSource(QUrl(QStringLiteral("qrc") + completion_sound::resource));
        sound->setVolume(0.35f);
        return sound;
    }();
    effect->stop();
    effect->play();
}

int plays()
{
    return completion_sound::count;
}

}  // namespace CompletionSound
