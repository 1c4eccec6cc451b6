#pragma once

#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QSlider;
class QToolButton;
class TalkVoicePlayback;

// A full-width bar that controls what the shared player plays for one
// owner: back and forward ten seconds, play/pause, the author and kind, a
// speed menu, the volume and close, over a progress line. Hidden while the
// player holds nothing of its owner.
class TalkPlaybackBar : public QWidget {
    Q_OBJECT
public:
    // The speeds offered, in order.
    static const QList<double>& speedSteps();
    // A speed as the desktop's locale writes it, without trailing zeros, and "×".
    static QString speedText(double speed, const QLocale& locale = QLocale::system());

    TalkPlaybackBar(QString owner, bool showsVideo, TalkVoicePlayback& playback, QWidget* parent = nullptr);

    bool showsVolume() const { return showVolume_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new interface language: the names and hints are read again.
    void changeEvent(QEvent* event) override;

private:
    // The texts that stay while the bar lives.
    void readTexts();
    void refresh();

    QString owner_;
    bool showsVideo_;
    TalkVoicePlayback& playback_;
    bool showVolume_ = false;
    QToolButton* thumbnail_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* play_ = nullptr;
    QToolButton* forward_ = nullptr;
    QLabel* author_ = nullptr;
    QLabel* kind_ = nullptr;
    QToolButton* speed_ = nullptr;
    QToolButton* volume_ = nullptr;
    QToolButton* close_ = nullptr;
    QSlider* slider_ = nullptr;
    QWidget* progress_ = nullptr;
};
