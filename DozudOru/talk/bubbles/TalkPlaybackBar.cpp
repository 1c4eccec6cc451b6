/*
 * Ties a row of buttons, a speed menu and a volume slider to the shared player. Controls call the
 * player, whose changed signal leads back to refresh(), which reads the player's state anew and
 * fills in the widgets. The one piece of state the bar changes itself is whether the slider is
 * open, so the code that flips it calls refresh() directly. Fixed texts are set by readTexts(),
 * texts that follow playback by refresh(); a language change runs both. Both use the child widgets
 * unchecked and so may run only once the constructor has made them.
 */
#include "DozudOru/talk/bubbles/TalkPlaybackBar.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/ProductMedia.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace talk_playback_bar {

// Side of the round picture in logical pixels; refresh() draws it at twice this size.
constexpr int thumbnailSize = 36;

QToolButton* button(QWidget* parent, const QString& objectName)
{
    auto* made = new QToolButton(parent);
    made->setObjectName(objectName);
    made->setAutoRaise(true);
    made->setIconSize(QSize(18, 18));
    made->setCursor(Qt::PointingHandCursor);
    return made;
}

// Sets the hint and the name for assistive tools together, since a button that shows just an icon
// has no text to offer them.
void label(QToolButton* button, const QString& text)
{
    button->setToolTip(text);
    button->setAccessibleName(text);
}

QString playPauseText(bool playing)
{
    return playing ? L10n::ProductMedia::pause() : L10n::ProductMedia::play();
}

// The thin line of how far the item has played.
class ProgressLine : public QWidget {
public:
    ProgressLine(TalkVoicePlayback& playback, QWidget* parent) : QWidget(parent), playback_(playback)
    {
        setObjectName(QStringLiteral("talk.playbackBar.progress"));
        setFixedHeight(3);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor track = Theme::accent().current();
        track.setAlphaF(0.2f);
        painter.fillRect(rect(), track);
        // The played part is a fraction of the width: at 200 pixels wide and a progress of 0.25,
        // the solid colour covers 50 pixels of the pale track.
        painter.fillRect(QRectF(0, 0, width() * playback_.progress(), height()), Theme::accent().current());
    }

private:
    TalkVoicePlayback& playback_;
};

}  // namespace talk_playback_bar

const QList<double>& TalkPlaybackBar::speedSteps()
{
    static const QList<double> steps{0.75, 1, 1.25, 1.5, 1.75, 2};
    return steps;
}

QString TalkPlaybackBar::speedText(double speed, const QLocale& locale)
{
    // The 'g' format drops trailing zeros, so 1 gives "1×" and 1.25 gives "1.25×", or "1,25×"
    // where the locale writes a comma.
    return locale.toString(speed, 'g', 6) + QChar(0x00D7);
}

TalkPlaybackBar::TalkPlaybackBar(QString owner, bool showsVideo, TalkVoicePlayback& playback, QWidget* parent)
    : QWidget(parent), owner_(std::move(owner)), showsVideo_(showsVideo), playback_(playback)
{
    using talk_playback_bar::button;
    setObjectName(QStringLiteral("talk.playbackBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(int(Theme::Space::m), 6, int(Theme::Space::m), 6);
    row->setSpacing(int(Theme::Space::xs));
    column->addLayout(row);

    thumbnail_ = button(this, QStringLiteral("talk.playbackBar.thumbnail"));
    thumbnail_->setIconSize(QSize(talk_playback_bar::thumbnailSize, talk_playback_bar::thumbnailSize));
    back_ = button(this, QStringLiteral("talk.playbackBar.back"));
    back_->setIcon(SymbolTable::icon(u"gobackward.10", Theme::text()));
    play_ = button(this, QStringLiteral("talk.playbackBar.play"));
    forward_ = button(this, QStringLiteral("talk.playbackBar.forward"));
    forward_->setIcon(SymbolTable::icon(u"goforward.10", Theme::text()));

    auto* title = new QVBoxLayout();
    title->setSpacing(0);
    author_ = new QLabel(this);
    author_->setObjectName(QStringLiteral("talk.playbackBar.author"));
    ThemedText::apply(author_, TypeScale::font(TypeScale::Style::caption, QFont::DemiBold), Theme::text());
    kind_ = new QLabel(this);
    kind_->setObjectName(QStringLiteral("talk.playbackBar.kind"));
    ThemedText::apply(kind_, TypeScale::Style::caption2, Theme::textMuted());
    title->addWidget(author_);
    title->addWidget(kind_);

    speed_ = button(this, QStringLiteral("talk.playbackBar.speed"));
    speed_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    speed_->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    QList<MenuAction> speeds;
    for (const double step : speedSteps()) {
        // The step is captured by value because the action runs long after the loop has ended.
        // QString::number ignores the locale, so the action's name stays "talk.playbackSpeed.1.25"
        // in every language, while the shown text follows the locale.
        speeds.append(MenuAction(QStringLiteral("talk.playbackSpeed.") + QString::number(step), speedText(step),
                                 [this, step] { playback_.setSpeed(step); }));
    }
    ActionMenu::attach(speed_, speeds);
    volume_ = button(this, QStringLiteral("talk.playbackBar.volume"));
    close_ = button(this, QStringLiteral("talk.playbackBar.close"));
    close_->setIcon(SymbolTable::icon(u"xmark", Theme::text()));

    row->addWidget(thumbnail_);
    row->addWidget(back_);
    row->addWidget(play_);
    row->addWidget(forward_);
    row->addLayout(title, 1);
    row->addWidget(speed_);
    row->addWidget(volume_);
    row->addWidget(close_);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("talk.playbackBar.volumeSlider"));
    // Whole percents of the player's volume, which is a fraction: 50 here stands for 0.5 there.
    slider_->setRange(0, 100);
    auto* sliderRow = new QHBoxLayout();
    sliderRow->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    sliderRow->addWidget(slider_);
    column->addLayout(sliderRow);
    progress_ = new talk_playback_bar::ProgressLine(playback_, this);
    column->addWidget(progress_);

    // The thumbnail is a second play/pause button, which is why refresh() gives it the same text
    // as play_.
    connect(thumbnail_, &QToolButton::clicked, this, [this] { playback_.togglePause(); });
    connect(play_, &QToolButton::clicked, this, [this] { playback_.togglePause(); });
    connect(back_, &QToolButton::clicked, this, [this] {
        // The player may hold nothing, so the id is checked before it is dereferenced.
        if (playback_.id())
            playback_.skip(*playback_.id(), -10);
    });
    connect(forward_, &QToolButton::clicked, this, [this] {
        if (playback_.id())
            playback_.skip(*playback_.id(), 10);
    });
    connect(volume_, &QToolButton::clicked, this, [this] {
        showVolume_ = !showVolume_;
        refresh();
    });
    // The slider is closed along with playback, so the bar comes back without it for the next
    // item.
    connect(close_, &QToolButton::clicked, this, [this] {
        playback_.stop();
        showVolume_ = false;
        refresh();
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // refresh() also moves the slider, which emits this signal too. Without the comparison, a
        // volume of 0.333 would put the slider at 33 and come straight back to the player as 0.33.
        // A user's drag to 50 differs from 33 and is passed on as 0.5.
        if (value != int(std::lround(playback_.volume() * 100)))
            playback_.setVolume(value / 100.0);
    });
    connect(&playback_, &TalkVoicePlayback::changed, this, &TalkPlaybackBar::refresh);
    readTexts();
    // Gives the bar its first state, since the player may already be playing for this owner, or
    // for none, when the bar is made.
    refresh();
}

// The play button and the thumbnail are left out, as their text changes with playback and is set
// in refresh().
void TalkPlaybackBar::readTexts()
{
    talk_playback_bar::label(back_, L10n::Talk::PlaybackSkip::back());
    talk_playback_bar::label(forward_, L10n::Talk::PlaybackSkip::forward());
    talk_playback_bar::label(speed_, L10n::Talk::playbackSpeed());
    talk_playback_bar::label(volume_, L10n::Talk::playbackVolume());
    talk_playback_bar::label(close_, L10n::Talk::cancel());
    slider_->setAccessibleName(L10n::Talk::playbackVolume());
}

void TalkPlaybackBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        // Needed besides readTexts() for the play/pause text and the kind of the item, which are
        // translated as well.
        refresh();
    }
}

void TalkPlaybackBar::refresh()
{
    // The player is shared, so holding an item is not enough: it must have been started for this
    // bar's owner.
    const bool shown = playback_.id() && playback_.owner() == owner_;
    setVisible(shown);
    if (!shown)
        return;
    const bool playing = playback_.playing();
    const QString playText = talk_playback_bar::playPauseText(playing);
    // The check of player() also protects the call to frame() below, which needs a player.
    const bool thumbnail = showsVideo_ && playback_.video() && playback_.player();
    thumbnail_->setVisible(thumbnail);
    if (thumbnail) {
        const QImage frame = playback_.player()->frame();
        // 72 by 72 real pixels for a 36-point picture, which keeps it sharp on dense screens.
        QPixmap round(talk_playback_bar::thumbnailSize * 2, talk_playback_bar::thumbnailSize * 2);
        round.fill(Qt::transparent);
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(round.rect()));
        painter.setClipPath(circle);
        // Shows as a plain disc while the player has no frame yet.
        painter.fillRect(round.rect(), Theme::surface2().current());
        if (!frame.isNull())
            painter.drawImage(QRectF(round.rect()), frame.scaled(round.size(), Qt::KeepAspectRatioByExpanding));
        // Painting has to end before the pixmap is altered and copied into the icon.
        painter.end();
        // Makes the 72 pixels count as 36 logical ones, matching the button's icon size.
        round.setDevicePixelRatio(2);
        thumbnail_->setIcon(QIcon(round));
        talk_playback_bar::label(thumbnail_, playText);
    }
    play_->setIcon(SymbolTable::icon(playing ? u"pause.fill" : u"play.fill", Theme::text()));
    talk_playback_bar::label(play_, playText);
    author_->setText(playback_.author());
    kind_->setText(playback_.video() ? L10n::Talk::videoNote() : L10n::Talk::voice());
    speed_->setText(speedText(playback_.speed()));
    // The crossed-out speaker appears at a volume of exactly 0, not at a merely low one.
    volume_->setIcon(SymbolTable::icon(playback_.volume() == 0 ? u"speaker.slash" : u"speaker.wave.2", Theme::text()));
    slider_->setVisible(showVolume_);
    // Set even while the slider is hidden, so it opens at the current volume.
    slider_->setValue(int(std::lround(playback_.volume() * 100)));
    progress_->update();
}

void TalkPlaybackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::surface().current());
}
