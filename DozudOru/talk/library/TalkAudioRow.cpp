/*
 * Shows one audio file and passes presses, seeks and speed changes to a player that other rows may
 * share. Nothing is changed on screen by the press itself: the player emits changed(), and
 * refresh() reads its state again and sets every widget from it. The row has three looks: idle,
 * loading with a spinner, and ready with the seek bar, time and speed menu.
 */
#include "DozudOru/talk/library/TalkAudioRow.h"

#include "DozudOru/calls/TalkCallRoundButton.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/bubbles/TalkPlaybackBar.h"
#include "DozudOru/talk/library/TalkSeekBar.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/generated/ProductMedia.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace talk_audio_row {

constexpr int buttonSize = 40;

QLabel* line(QWidget* parent, const QString& name, const QFont& font, const DynamicColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    ThemedText::apply(label, font, colour);
    return label;
}

}  // namespace talk_audio_row

// The call state is asked for through a function rather than stored, so each press and refresh
// sees the present one.
TalkAudioRow::Context TalkAudioRow::sharedContext(QString owner)
{
    return {&TalkVoicePlayback::shared(), std::move(owner), [] { return TalkCalls::shared().current().has_value(); },
            &TalkCalls::shared()};
}

QString TalkAudioRow::timeText(double seconds)
{
    // NaN and infinity become 0 first, because converting them to an integer is undefined. So 61.5
    // gives 62 seconds and -3 gives 0.
    const double rounded = std::isfinite(seconds) ? std::round(seconds) : 0;
    return TalkBubbleLayout::lengthText(qint64(std::max(rounded, 0.0)));
}

QList<MenuAction> TalkAudioRow::speedActions(TalkVoicePlayback& playback)
{
    QList<MenuAction> speeds;
    for (const double step : TalkPlaybackBar::speedSteps()) {
        // The action holds a guarded pointer, so an entry chosen after the player is destroyed
        // does nothing.
        speeds.append(MenuAction(QStringLiteral("talk.audioRow.speed.") + QString::number(step),
                                 TalkPlaybackBar::speedText(step), [player = QPointer<TalkVoicePlayback>(&playback), step] {
                                     if (player)
                                         player->setSpeed(step);
                                 }));
    }
    return speeds;
}

TalkAudioRow::TalkAudioRow(Item item, Context context, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), context_(std::move(context))
{
    using namespace talk_audio_row;
    setObjectName(QStringLiteral("talk.audioRow"));
    setAccessibleName(item_.title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    play_ = new TalkCallRoundButton(QStringLiteral("talk.audioRow.play"), QSize(buttonSize, buttonSize), this);
    play_->setFill(Theme::accent(), Theme::primaryForeground());
    spinner_ = new ProgressSpinner(18, play_);
    // It turns on the accent circle in the colour of the play symbol.
    spinner_->setTint(Theme::primaryForeground());
    // The spinner is a child of the button and in no layout, so it is centred by hand in the
    // button's coordinates: a hint 18 wide starts at (40 - 18) / 2 = 11.
    spinner_->move((buttonSize - spinner_->sizeHint().width()) / 2, (buttonSize - spinner_->sizeHint().height()) / 2);
    connect(play_, &QAbstractButton::clicked, this, &TalkAudioRow::press);
    row->addWidget(play_);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    title_ = line(this, QStringLiteral("talk.audioRow.title"), TypeScale::font(TypeScale::Style::subheadline, QFont::Medium),
                  Theme::text());
    title_->setText(item_.title);
    column->addWidget(title_);
    subtitle_ = line(this, QStringLiteral("talk.audioRow.subtitle"), TypeScale::font(TypeScale::Style::caption),
                     Theme::textMuted());
    column->addWidget(subtitle_);
    bar_ = new TalkSeekBar(this);
    bar_->setAccessibleName(L10n::Talk::voiceSeek());
    connect(bar_, &TalkSeekBar::seekRequested, this, &TalkAudioRow::seek);
    column->addWidget(bar_);
    // Digits of one width, so that the time line does not shift as it counts.
    const QFont digits = MonospacedDigits::of(TypeScale::font(TypeScale::Style::caption2));
    time_ = line(this, QStringLiteral("talk.audioRow.time"), digits, Theme::textMuted());
    column->addWidget(time_);
    row->addLayout(column, 1);

    // The speed menu's button on a capsule of its own.
    speedBox_ = new RoundedFill(Theme::surface2(), 0, this);
    auto* speedLine = new QHBoxLayout(speedBox_);
    speedLine->setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
    speed_ = new QToolButton(speedBox_);
    speed_->setObjectName(QStringLiteral("talk.audioRow.speed"));
    speed_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    speed_->setAutoRaise(true);
    speed_->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    speed_->setMinimumHeight(32);
    speedBox_->setMinimumWidth(40);
    speed_->setAccessibleName(L10n::Talk::playbackSpeed());
    ZazorStyle::setMenuArrow(speed_, ZazorStyle::MenuArrow::none);
    speedLine->addWidget(speed_);
    // The player is used here without a test, so a context must have one; calls and inCall may be
    // missing. The entries are built once, for the life of the row.
    ActionMenu::attach(speed_, speedActions(*context_.playback));
    row->addWidget(speedBox_);

    // Changes that concern other items arrive here too. That is how this row returns to its idle
    // look when another file takes over the player.
    connect(context_.playback, &TalkVoicePlayback::changed, this, &TalkAudioRow::refresh);
    if (context_.calls)
        connect(context_.calls, &TalkCalls::changed, this, &TalkAudioRow::refresh);
    refresh();
}

bool TalkAudioRow::current() const
{
    return context_.playback->id() == item_.id;
}

// A file being loaded is already current but not ready, which keeps the seek bar and time hidden
// until there is something to show in them.
bool TalkAudioRow::ready() const
{
    return current() && !context_.playback->loading();
}

void TalkAudioRow::press()
{
    // The button is disabled during a call as well, but press() can also be called directly, so
    // the state is asked again here.
    if (context_.inCall && context_.inCall())
        return;
    // The loader goes with the request, so the row never fetches the file itself.
    context_.playback->toggle(item_.id, context_.owner, item_.author.value_or(item_.title), false, item_.fileExtension,
                              item_.load, [] {});
}

void TalkAudioRow::seek(double fraction)
{
    context_.playback->seek(item_.id, fraction);
}

// No item id goes along, unlike in seek(): the speed belongs to the player and not to this file.
void TalkAudioRow::setSpeed(double speed)
{
    context_.playback->setSpeed(speed);
}

// Sets each widget from the player's present state and not from what changed, so it can run after
// any signal and more than once.
void TalkAudioRow::refresh()
{
    const TalkVoicePlayback& playback = *context_.playback;
    const bool isCurrent = current();
    const bool isReady = ready();
    // Both flags are tied to isCurrent, since the player may be loading or playing the file of
    // another row.
    const bool loading = isCurrent && playback.loading();
    const bool playing = isCurrent && playback.playing();
    spinner_->setVisible(loading);
    // While loading the symbol is empty, which leaves the circle free for the spinner.
    play_->setSymbol(loading ? QString() : playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
    const QString label = playing ? L10n::ProductMedia::pause() : L10n::ProductMedia::play();
    play_->setAccessibleName(label);
    play_->setToolTip(label);
    play_->setEnabled(!(context_.inCall && context_.inCall()));

    subtitle_->setText(item_.subtitle.value_or(QString()));
    // The subtitle and the seek bar take turns: the second line shows while the row is idle or
    // loading and gives way once it is ready.
    subtitle_->setVisible(!isReady && item_.subtitle.has_value());
    bar_->setVisible(isReady);
    time_->setVisible(isReady);
    speedBox_->setVisible(isReady);
    // The values below describe the player's current item, so a row that is not ready must not
    // read them as its own.
    if (!isReady)
        return;
    bar_->setProgress(playback.progress());
    // The player gives progress as a fraction, so the elapsed time is worked out: 0.25 of 200
    // seconds is 50. Both times are rounded separately.
    time_->setText(timeText(playback.duration() * playback.progress()) + QStringLiteral(" / ") +
                   timeText(playback.duration()));
    speed_->setText(TalkPlaybackBar::speedText(playback.speed()));
}
