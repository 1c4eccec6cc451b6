/*
 * Shows the recording state that the call controller holds and sends the user's action words back
 * to it. The constructor builds each widget once; refresh then only shows, hides and fills them,
 * on the controller's changed signal and around each action. Asking and agreeing pass through a
 * confirmation box before run, while stopping goes to run directly. busy_ lets one action through
 * at a time, and failed_ keeps the last outcome on the card until the next action starts.
 */
#include "DozudOru/calls/TalkRecordingControls.h"

#include "DozudOru/calls/TalkCallRoundButton.h"
#include "DozudOru/calls/TalkCallRules.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::TalkRecording;
using Status = TalkRecording::StatusPayload;

namespace talk_recording_controls {

QLabel* caption(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label, TypeScale::Style::caption, TalkCallRoundButton::white());
    return label;
}

}  // namespace talk_recording_controls

// The pixmap is drawn for the given pixel ratio; refresh passes the card's current ratio each
// time.
QPixmap TalkRecordingControls::statusSymbol(Status status, qreal devicePixelRatio)
{
    const QString name = status == Status::active ? QStringLiteral("record.circle.fill") : QStringLiteral("waveform");
    return SymbolTable::pixmap(name, TypeScale::size(TypeScale::Style::subheadline),
                               TalkCallRoundButton::white().current(), devicePixelRatio);
}

// `calls` is kept by reference and must outlive the card. refresh comes last because it touches
// every widget created here.
TalkRecordingControls::TalkRecordingControls(TalkCalls& calls, QWidget* parent)
    : RoundedFill(TalkCallRoundButton::white().withOpacity(0.1), Theme::Radius::card, parent), calls_(calls)
{
    using namespace talk_recording_controls;
    setObjectName(QStringLiteral("talk.recording.controls"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m));
    layout->setSpacing(int(Theme::Space::s));
    statusRow_ = new QWidget(this);
    statusRow_->setObjectName(QStringLiteral("talk.recording.statusRow"));
    auto* statusLine = new QHBoxLayout(statusRow_);
    statusLine->setContentsMargins(0, 0, 0, 0);
    statusLine->setSpacing(int(Theme::Space::xs));
    statusSymbol_ = new QLabel(statusRow_);
    statusSymbol_->setObjectName(QStringLiteral("talk.recording.statusSymbol"));
    status_ = new QLabel(statusRow_);
    status_->setObjectName(QStringLiteral("talk.recording.status"));
    ThemedText::apply(status_, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold),
                      TalkCallRoundButton::white());
    statusLine->addWidget(statusSymbol_);
    statusLine->addWidget(status_);
    waiting_ = caption(this, QStringLiteral("talk.recording.waiting"));
    late_ = caption(this, QStringLiteral("talk.recording.late"));
    late_->setText(L10n::Talk::Recording::late());
    request_ = new TalkCallRoundButton(QStringLiteral("talk.recording.request"), L10n::Talk::Recording::request(), this);
    auto* accept = new TalkCallRoundButton(QStringLiteral("talk.recording.accept"), L10n::Talk::Recording::accept(), this);
    // Agreeing is the prominent one: filled with the accent and written in
    // its own ink (white would not read on it), where asking and stopping
    // keep the stage's faint capsule.
    accept->setFill(TalkCallRoundButton::onStage(Theme::accent()),
                    TalkCallRoundButton::onStage(ZazorTokens::accentForeground()));
    accept_ = accept;
    stop_ = new TalkCallRoundButton(QStringLiteral("talk.recording.stop"), L10n::Talk::Recording::stop(), this);
    failure_ = caption(this, QStringLiteral("talk.recording.failed"));
    failure_->setText(L10n::Talk::Recording::failed());
    // The wrapping captions take the card's width (a label held to the
    // leading edge would wrap at its own narrow hint); the rest keep theirs.
    for (QWidget* item : std::initializer_list<QWidget*>{statusRow_, waiting_, late_, request_, accept_, stop_, failure_})
        layout->addWidget(item, 0, qobject_cast<QLabel*>(item) ? Qt::Alignment() : Qt::AlignLeft);

    connect(request_, &QPushButton::clicked, this, [this] { confirm(QStringLiteral("request")); });
    connect(accept_, &QPushButton::clicked, this, [this] { confirm(QStringLiteral("consent")); });
    // Stopping needs no agreement, so it skips the box.
    connect(stop_, &QPushButton::clicked, this, [this] { run(QStringLiteral("stop")); });
    connect(&calls_, &TalkCalls::changed, this, &TalkRecordingControls::refresh);
    refresh();
}

QMessageBox* TalkRecordingControls::confirmation() const
{
    return confirmation_;
}

// Derives the whole card from the controller's state and the two flags, so it can be called at any
// time and as often as needed.
void TalkRecordingControls::refresh()
{
    const auto& state = calls_.recordingState();
    // An existing recording keeps the card visible even when recording is no longer enabled, so it
    // can still be followed.
    const bool shown = state && (state->enabled || state->recording);
    setVisible(shown);
    // The widgets keep their old contents while the card is hidden; the next refresh that shows
    // the card sets them again.
    if (!shown)
        return;
    const std::optional<TalkRecording>& recording = state->recording;
    const bool connected = calls_.status() == TalkCalls::Status::connected();
    // Asking is possible only while no recording exists, in an active and connected call.
    request_->setVisible(!recording && state->enabled && calls_.callActive() && connected);
    statusRow_->setVisible(recording.has_value());
    waiting_->setVisible(recording && recording->status == Status::awaiting);
    const QString me = calls_.userId.value_or(QString());
    const bool running = recording && (recording->status == Status::starting || recording->status == Status::active);
    // Consent is open while the recording waits or runs and this user is not yet in the consented
    // list. If a recording is active with only "a" in the list, user "b" sees both the accept
    // button and the late notice; once "b" is listed, both go. While it still waits, the accept
    // button shows without the late notice.
    const bool mayConsent = recording && (recording->status == Status::awaiting || running) &&
                            !recording->consented.contains(me);
    late_->setVisible(mayConsent && running);
    accept_->setVisible(mayConsent);
    accept_->setEnabled(!busy_);
    // Stays visible while the recording is stopping, but unlike the accept button it needs a
    // connected call.
    stop_->setVisible(recording && connected &&
                      (recording->status == Status::awaiting || running || recording->status == Status::stopping));
    stop_->setEnabled(!busy_);
    failure_->setVisible(failed_);
    if (recording) {
        status_->setText(TalkCallRules::recordingStatusText(recording->status));
        statusSymbol_->setPixmap(statusSymbol(recording->status, devicePixelRatioF()));
        // The numbers go in as agreed first, then required: with three entries in `required` the
        // second is 3.
        waiting_->setText(L10n::Talk::Recording::waiting(
            {TalkCallRules::agreedCount(*recording), qint64(recording->required.size())}));
    }
}

// Opens the notice for an action word and passes that word on to run only when the user agrees.
void TalkRecordingControls::confirm(const QString& action)
{
    const auto& state = calls_.recordingState();
    // A recording's own limit wins over the general one: with 1800 on the recording and 3600 on
    // the state, the notice speaks of 1800 seconds. Without any state it is 0.
    const qint64 seconds = state ? (state->recording ? state->recording->maxSeconds : state->maxSeconds) : 0;
    auto* box = new QMessageBox(window());
    box->setObjectName(QStringLiteral("talk.recording.confirm"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(L10n::Talk::Recording::title());
    box->setInformativeText(L10n::Talk::Recording::notice(TalkCallRules::durationText(seconds)));
    QPushButton* agree = box->addButton(L10n::Talk::Recording::accept(), QMessageBox::AcceptRole);
    agree->setObjectName(QStringLiteral("talk.recording.confirm.accept"));
    // Cancel has no handler: the box closes and nothing is sent.
    box->addButton(L10n::Common::cancel(), QMessageBox::RejectRole)
        ->setObjectName(QStringLiteral("talk.recording.confirm.cancel"));
    // The box belongs to the window and may outlast the card. An answer given after the card is
    // gone must do nothing.
    const QPointer<TalkRecordingControls> self(this);
    connect(agree, &QPushButton::clicked, this, [self, action] {
        if (self)
            self->run(action);
    });
    confirmation_ = box;
    box->open();
}

// Starts the action and returns without waiting; the result arrives later through the flags and a
// refresh.
void TalkRecordingControls::run(const QString& action)
{
    // Disabling buttons is not enough, since a confirmation box that is still open can also lead
    // here. A second action is dropped, not queued.
    if (busy_)
        return;
    // Set before the coroutine is called, because it runs at once up to its first suspension and
    // clears the flag itself when done.
    busy_ = true;
    failed_ = false;
    refresh();
    // All it needs comes in as parameters, which are copied into the coroutine's frame. Captures
    // would live in this temporary lambda and be gone after the statement, while the coroutine is
    // still suspended.
    [](QPointer<TalkRecordingControls> self, TalkCalls* calls, QString action) -> QCoro::Task<> {
        bool failed = false;
        try {
            co_await calls->updateRecording(action);
        } catch (const std::exception&) {
            // An exception is only noted here; the card reports it through the failure caption.
            failed = true;
        }
        // The card may have been closed during the await. The controller has been told by then, so
        // there is nothing left to do.
        if (!self)
            co_return;
        self->failed_ = failed;
        self->busy_ = false;
        self->refresh();
    }(this, &calls_, action);
}
