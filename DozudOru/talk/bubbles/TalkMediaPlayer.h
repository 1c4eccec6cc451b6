#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <memory>

// One media file played for the shared player: the small face the player
// needs of a real media player, so that tests can drive it with a double.
class TalkMediaPlayer : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<TalkMediaPlayer>(const QString& file)>;

    using QObject::QObject;
    ~TalkMediaPlayer() override = default;

    virtual void play(double rate) = 0;
    virtual void pause() = 0;
    virtual void setRate(double rate) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void seek(double seconds) = 0;
    // The item's length in seconds; 0 or not finite while unknown.
    virtual double duration() const = 0;
    virtual double position() const = 0;
    // The rate it runs at now: 0 while paused or at the end.
    virtual double rate() const = 0;
    virtual bool failed() const = 0;
    // The last picture of a video; null for audio or before the first one.
    virtual QImage frame() const = 0;

    // Makes players of the media module.
    static Factory qtFactory();

Q_SIGNALS:
    // A new picture of a video is there.
    void frameChanged();
};
