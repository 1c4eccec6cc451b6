/*
 * Draws a recorded chat message as a tinted bubble with a play button, a progress bar and a
 * transcript that folds out. The view keeps no playing state of its own: toggle asks the shared
 * player, and refresh reads the state back whenever the player reports a change. Chat id and
 * message id together decide whether the player's item is this one. A static list of living views
 * lets a replaced view go without stopping the sound its successor now shows.
 */
#include "DozudOru/assistant/view/AssistantVoiceMessage.h"

#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/ProductMedia.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QHideEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace assistant_voice_message {

constexpr int buttonSide = 44;
constexpr int progressWidth = 100;
constexpr double cornerRadius = 18;
constexpr double fillOpacity = 0.14;

QToolButton* iconButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setFixedSize(buttonSide, buttonSide);
    button->setIconSize(QSize(20, 20));
    return button;
}

// Every view of a recording alive: a row made anew for the same message
// takes over from the one it replaces without stopping the player.
QList<const AssistantVoiceMessage*>& views()
{
    static QList<const AssistantVoiceMessage*> alive;
    return alive;
}

} // namespace assistant_voice_message

AssistantVoiceMessage::AssistantVoiceMessage(QString chatId, QString messageId, QString transcript,
                                             TalkVoicePlayback::Loader load, TalkVoicePlayback& playback,
                                             QWidget* parent)
    : QWidget(parent),
      chatId_(std::move(chatId)),
      messageId_(std::move(messageId)),
      load_(std::move(load)),
      playback_(&playback),
      play_(assistant_voice_message::iconButton(QStringLiteral("assistant.voice.play"), this)),
      progress_(new QProgressBar(this)),
      transcriptButton_(assistant_voice_message::iconButton(QStringLiteral("assistant.voice.transcript"), this)),
      transcript_(new QLabel(transcript, this))
{
    setObjectName(QStringLiteral("assistant.voiceMessage"));
    auto* column = new QVBoxLayout(this);
    const int pad = int(Theme::Space::xs);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::s));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // The bar counts in thousandths, so refresh can show a fraction such as 0.25 as 250.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setFixedWidth(assistant_voice_message::progressWidth);
    progress_->setMaximumHeight(6);
    transcriptButton_->setIcon(SymbolTable::icon(u"text.bubble", Theme::text()));
    transcriptButton_->setAccessibleName(L10n::Talk::Ai::transcribe());
    transcriptButton_->setToolTip(L10n::Talk::Ai::transcribe());
    row->addWidget(play_);
    row->addWidget(progress_);
    row->addWidget(transcriptButton_);
    row->addStretch(1);
    column->addLayout(row);
    transcript_->setObjectName(QStringLiteral("assistant.voice.text"));
    transcript_->setWordWrap(true);
    transcript_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    transcript_->setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
    ThemedText::apply(transcript_, TypeScale::Style::body, Theme::text());
    transcript_->hide();
    column->addWidget(transcript_);

    connect(play_, &QToolButton::clicked, this, &AssistantVoiceMessage::toggle);
    connect(transcriptButton_, &QToolButton::clicked, this, [this] {
        showsTranscript_ = !showsTranscript_;
        transcript_->setVisible(showsTranscript_);
    });
    connect(playback_, &TalkVoicePlayback::changed, this, &AssistantVoiceMessage::refresh);
    TalkCalls& calls = TalkCalls::shared();
    // Takes the current call before listening for changes, so a call already under way when the
    // row is made does not later count as one that began.
    callId_ = calls.current() ? std::optional<QString>(calls.current()->callId) : std::nullopt;
    connect(&calls, &TalkCalls::changed, this, [this] {
        const auto& current = TalkCalls::shared().current();
        callChanged(current ? std::optional<QString>(current->callId) : std::nullopt);
    });
    refresh();
    // Joins the list during construction. A replacement made before the old view is destroyed is
    // therefore already found by the old view's destructor.
    assistant_voice_message::views().append(this);
}

AssistantVoiceMessage::~AssistantVoiceMessage()
{
    // The view must leave the list before the search below, or it would find itself and never stop
    // the player. If another view has the same chat and message, playback goes on; otherwise it
    // stops, provided the player holds this item.
    QList<const AssistantVoiceMessage*>& views = assistant_voice_message::views();
    views.removeOne(this);
    // A row goes without hiding first when its chat is left.
    const bool another = std::any_of(views.cbegin(), views.cend(), [this](const AssistantVoiceMessage* view) {
        return view->chatId_ == chatId_ && view->messageId_ == messageId_;
    });
    if (!another && isCurrent())
        playback_->stop();
}

// False once the player is gone, so callers may use playback_ freely after a true result. A paused
// item still counts as current.
bool AssistantVoiceMessage::isCurrent() const
{
    return playback_ && playback_->owner() == chatId_ && playback_->id() == messageId_;
}

void AssistantVoiceMessage::toggle()
{
    if (!playback_)
        return;
    // The loader goes along with the request, so the recording's bytes are the player's to ask
    // for; this view does not read them.
    playback_->toggle(messageId_, chatId_, L10n::Talk::you(), false, QStringLiteral("wav"), load_, [] {});
}

void AssistantVoiceMessage::callChanged(const std::optional<QString>& callId)
{
    // Only a new call id counts as a beginning. From none to "a" and from "a" to "b" are
    // beginnings; "a" reported again and "a" to none are not.
    const bool began = callId && callId != callId_;
    // Stored before the stop, because the stop can run refresh at once, and refresh disables the
    // play button from this value.
    callId_ = callId;
    // The stop refreshes the row through the playback's own change.
    if (began && isCurrent())
        playback_->stop();
    // Needed even when nothing was stopped: the play button of each row follows the call, not only
    // that of the row being played.
    refresh();
}

void AssistantVoiceMessage::refresh()
{
    // A paused item shows the play icon but keeps its progress below, as that depends on isCurrent
    // alone.
    const bool playing = isCurrent() && playback_->playing();
    play_->setIcon(SymbolTable::icon(playing ? u"pause.fill" : u"play.fill", Theme::text()));
    const QString label = playing ? L10n::ProductMedia::pause() : L10n::ProductMedia::play();
    play_->setAccessibleName(label);
    play_->setToolTip(label);
    // No recording starts while a call is in progress.
    play_->setEnabled(!callId_.has_value());
    // The fraction is cut to whole thousandths, so 0.3756 gives 375. A row that is not the
    // player's item falls back to zero.
    progress_->setValue(isCurrent() ? int(playback_->progress() * 1000) : 0);
}

void AssistantVoiceMessage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised window hides its widgets too; only leaving the chat stops.
    if (!event->spontaneous() && isCurrent())
        playback_->stop();
}

// Paints only the bubble; the buttons, bar and label are child widgets and draw themselves on top
// of it. The colour is read on each paint, so a repaint picks up the current theme.
void AssistantVoiceMessage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::primary().current();
    fill.setAlphaF(assistant_voice_message::fillOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect(), assistant_voice_message::cornerRadius, assistant_voice_message::cornerRadius);
}
