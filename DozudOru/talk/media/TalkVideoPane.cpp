/*
 * Joins a MediaPlayer it does not own to a picture, a play button and a slider. Frames, play
 * state, duration and position come in through the player's signals; clicks, slider drags and
 * Space go back as toggle and seek. The button's look follows the player's reported state, not the
 * click.
 */
#include "DozudOru/talk/media/TalkVideoPane.h"

#include "DozudOru/calls/TalkCallRoundButton.h"
#include "DozudOru/talk/media/TalkFittedImage.h"
#include "design-system/SymbolTable.h"
#include "l10n/generated/ProductMedia.h"
#include "platform/media/MediaPlayer.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TalkVideoPane::TalkVideoPane(MediaPlayer& player, const QString& name, QWidget* parent)
    : QWidget(parent), player_(player)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture_ = new TalkFittedImage(this);
    layout->addWidget(picture_, 1);
    auto* controls = new QHBoxLayout();
    play_ = new QToolButton(this);
    play_->setObjectName(name + QStringLiteral(".play"));
    play_->setAutoRaise(true);
    position_ = new QSlider(Qt::Horizontal, this);
    position_->setObjectName(name + QStringLiteral(".position"));
    controls->addWidget(play_);
    controls->addWidget(position_, 1);
    layout->addLayout(controls);
    connect(&player, &MediaPlayer::frameChanged, this, [this](const QImage& frame) { picture_->setImage(frame); });
    // Called once by hand, so the button is right for a player that is already playing before its
    // first signal.
    showState();
    connect(&player, &MediaPlayer::playingChanged, this, &TalkVideoPane::showState);
    connect(play_, &QToolButton::clicked, &player, &MediaPlayer::toggle);
    connect(&player, &MediaPlayer::durationChanged, position_, [this](qint64 length) {
        position_->setRange(0, int(length));
    });
    connect(&player, &MediaPlayer::positionChanged, position_, [this](qint64 at) {
        // While the user holds the handle, playback must not pull it away.
        if (!position_->isSliderDown())
            position_->setValue(int(at));
    });
    // sliderMoved comes from dragging and not from setValue, so the position updates above do not
    // turn into seeks.
    connect(position_, &QSlider::sliderMoved, &player, [this](int at) { player_.seek(at); });
}

void TalkVideoPane::showState()
{
    const bool playing = player_.playing();
    play_->setIcon(SymbolTable::pixmap(playing ? u"pause.fill" : u"play.fill", 18, TalkCallRoundButton::white().current(), 2.0));
    play_->setAccessibleName(playing ? L10n::ProductMedia::pause() : L10n::ProductMedia::play());
}

void TalkVideoPane::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        player_.toggle();
        return;
    }
    // Other keys go to QWidget, which ignores them so that a parent can take them.
    QWidget::keyPressEvent(event);
}
