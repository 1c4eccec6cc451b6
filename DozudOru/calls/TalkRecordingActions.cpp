/*
 * Shows the AI steps for one recording as a row of buttons and status views, and carries a click
 * through to a started job. A click enters through request or retry; these either call run at once
 * or open a box whose send button calls run. run awaits the service, stores the consent, awaits
 * the caller's reload and then redraws. refresh is the one place that builds rows, and it reads
 * row_, transcribe_, ai_, busy_ and failed_, so a change to one of these shows only once refresh
 * has been called after it.
 */
#include "DozudOru/calls/TalkRecordingActions.h"

#include "DozudOru/calls/chatai/TalkAiLabel.h"
#include "DozudOru/calls/chatai/TalkPersonalAiControl.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QSettings>
#include <QtCore/QTimeZone>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::StartTalkRecordingAnalysis;
using Components::Schemas::TalkAiModelChoice;
using Components::Schemas::TalkAiState;
using Components::Schemas::TalkRecording;
using Components::Schemas::TalkRecordingAnalysis;

namespace talk_recording_actions {

constexpr int spinnerSize = 12;

// Keeps "no value" apart from an empty word: an absent enum stays nullopt, which lets consentKey
// fall back to another source for the payer.
template <class E> std::optional<QString> wordOf(const std::optional<E>& value)
{
    return value ? std::optional<QString>(Components::Schemas::toRaw(*value)) : std::nullopt;
}

QPushButton* smallButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(TypeScale::font(TypeScale::Style::caption));
    return button;
}

QString actionName(TalkRecordingActions::Action action)
{
    return Components::Schemas::toRaw(action);
}

bool isSummary(TalkRecordingActions::Action action)
{
    return action == TalkRecordingActions::Action::summary;
}

// Gives nullopt both when the recording has no analysis at all and when only this kind is absent;
// statusView treats the two cases alike.
std::optional<TalkRecordingAnalysis> analysisOf(const TalkRecording& row, TalkRecordingActions::Action action)
{
    if (!row.analysis)
        return std::nullopt;
    return isSummary(action) ? row.analysis->summary : row.analysis->transcript;
}

QHBoxLayout* rowOf(QWidget* widget, double spacing)
{
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(spacing));
    return layout;
}

}  // namespace talk_recording_actions

using namespace talk_recording_actions;

// The column has to be installed before refresh runs, because refresh casts layout() to
// QVBoxLayout and empties it. `defaults` is held by reference and is also written by run after its
// await, so it must outlive the strip and any run still waiting.
TalkRecordingActions::TalkRecordingActions(TalkAiSession session, QSettings& defaults, QString threadId,
                                           TalkRecording row, bool transcribe, std::optional<TalkAiState> ai,
                                           std::function<void()> onOpen, Changed changed, QWidget* parent)
    : QWidget(parent), session_(std::move(session)), defaults_(defaults), threadId_(std::move(threadId)),
      row_(std::move(row)), transcribe_(transcribe), ai_(std::move(ai)), onOpen_(std::move(onOpen)),
      changed_(std::move(changed))
{
    setObjectName(QStringLiteral("talk.recording.actions"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    refresh();
}

// Null before the first box and again once a closed box has deleted itself, because box_ is a
// QPointer.
QMessageBox* TalkRecordingActions::confirmation() const
{
    return box_;
}

// Replaces the data but leaves busy_, failed_ and an open confirmation as they are. A box that is
// already open keeps its wording, while run reads the route again when send is clicked.
void TalkRecordingActions::update(TalkRecording row, bool transcribe, std::optional<TalkAiState> ai)
{
    row_ = std::move(row);
    transcribe_ = transcribe;
    ai_ = std::move(ai);
    refresh();
}

// Without an AI state all three parts are empty. For a transcript the provider is derived from the
// speech billing token, so both are there or neither is; for a summary the two are copied
// separately, which is why run checks both.
TalkRecordingActions::Route TalkRecordingActions::route(Action action) const
{
    if (!ai_)
        return {};
    if (isSummary(action))
        return {ai_->provider, ai_->billingToken, wordOf(ai_->payer)};
    const std::optional<QString> provider =
        ai_->recordingSpeechBillingToken ? std::optional<QString>(QStringLiteral("openai")) : std::nullopt;
    return {provider, ai_->recordingSpeechBillingToken, wordOf(ai_->recordingPayer)};
}

// Joins user, kind, provider and payer with dots, so a change in one of them leads to a new
// question. For user "u1", a transcript, provider "openai" and payer "p" the key is
// "zazor.talk.consent.u1.audio.openai.p". Without a payer the AI state's source takes that place;
// a missing user or provider leaves an empty part between the dots.
QString TalkRecordingActions::consentKey(Action action, const Route& route) const
{
    const QString user = session_.userId ? session_.userId() : QString();
    const QString payer = route.payer ? *route.payer : (ai_ ? Components::Schemas::toRaw(ai_->source) : QString());
    return QStringList{QStringLiteral("zazor.talk.consent"), user,
                       isSummary(action) ? QStringLiteral("text") : QStringLiteral("audio"),
                       route.provider.value_or(QString()), payer}
        .join(QLatin1Char('.'));
}

void TalkRecordingActions::request(Action action)
{
    const Route chosen = route(action);
    // The provider is checked before the settings are read, so without one the click leads to the
    // box, which then offers only Cancel.
    if (chosen.provider && defaults_.value(consentKey(action, chosen)).toBool()) {
        // The returned task may be dropped: a QCoro task starts at once and goes on by itself.
        run(action, false);
        return;
    }
    setConfirm(Confirm{action, false});
}

void TalkRecordingActions::retry(Action action)
{
    setConfirm(Confirm{action, true});
}

QCoro::Task<> TalkRecordingActions::run(Action action, bool retry)
{
    // The route is worked out afresh because update may have replaced ai_ while the box was open.
    // If provider or token is gone by now, nothing is sent and neither flag changes.
    const Route chosen = route(action);
    if (!chosen.provider || !chosen.billingToken)
        co_return;
    // The strip can be destroyed during either await below, so members are touched after an await
    // only once this pointer has been checked.
    const QPointer<TalkRecordingActions> self(this);
    // Set before the request goes out, so that the redraw disables the start and retry buttons
    // while it is under way.
    busy_ = true;
    failed_ = false;
    refresh();
    StartTalkRecordingAnalysis body;
    body.action = action;
    // The client names this program's own surface.
    body.surface = StartTalkRecordingAnalysis::SurfacePayload::ios;
    body.providerConsent = *chosen.provider;
    body.billingToken = *chosen.billingToken;
    body.timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (retry)
        body.retry = true;
    // What is needed after the await is taken into locals, since the strip may be gone by then.
    // The key is fixed here too: consent is stored for the route that was sent, even if update
    // brings another provider meanwhile.
    const ZazorClient client = session_.client();
    const QString key = consentKey(action, chosen);
    QSettings& defaults = defaults_;
    const Changed changed = changed_;
    bool started = false;
    try {
        co_await client.startTalkRecordingAnalysis(threadId_, row_.id, body);
        started = true;
    } catch (const std::exception&) {
    }
    // A failed start stores no consent, so a first attempt that failed asks again at the next
    // click. The caller is not asked to reload either, as nothing was started.
    if (!started) {
        if (self) {
            failed_ = true;
            busy_ = false;
            refresh();
        }
        co_return;
    }
    // Reached only after the service took the request, and done even if the strip is gone: the
    // user's answer holds for later strips as well.
    defaults.setValue(key, true);
    if (self)
        setConfirm(std::nullopt);
    // The buttons stay disabled until the caller has reloaded.
    if (changed)
        co_await changed();
    // The reload itself may have removed this strip, so the pointer is checked a second time.
    if (!self)
        co_return;
    busy_ = false;
    refresh();
}

// An empty value closes the open box; a value builds a new box and replaces the old one, so box_
// follows one confirmation at a time.
void TalkRecordingActions::setConfirm(std::optional<Confirm> confirm)
{
    confirm_ = confirm;
    if (!confirm_) {
        if (box_) {
            box_->disconnect(this);
            box_->close();
        }
        return;
    }
    const Action action = confirm_->action;
    const bool again = confirm_->retry;
    const Route chosen = route(action);
    // The box belongs to the window rather than the strip and deletes itself on closing, after
    // which box_ reads as null.
    auto* box = new QMessageBox(window());
    box->setObjectName(QStringLiteral("talk.recording.confirm"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    const QString title = isSummary(action) ? L10n::Talk::Recording::summarize() : L10n::Talk::Recording::transcribe();
    box->setWindowTitle(title);
    box->setText(title);
    // Without a provider there is nobody to name and nowhere to send, so the box has its title and
    // Cancel but no send button.
    if (chosen.provider) {
        QStringList paragraphs{isSummary(action) ? L10n::Talk::Recording::transferTranscript(*chosen.provider)
                                                 : L10n::Talk::Ai::transferVoice(*chosen.provider)};
        if (again)
            paragraphs.append(L10n::Talk::Recording::Analysis::retryCharge());
        paragraphs.append(L10n::Talk::Recording::Analysis::background());
        box->setInformativeText(paragraphs.join(QStringLiteral("\n\n")));
        QPushButton* send = box->addButton(L10n::Talk::Ai::send(*chosen.provider), QMessageBox::AcceptRole);
        send->setObjectName(QStringLiteral("talk.recording.confirm.send"));
        // Action and retry flag are captured by value, because confirm_ is cleared when the box
        // finishes and can't be relied on here.
        connect(send, &QPushButton::clicked, this, [this, action, again] { run(action, again); });
    }
    box->addButton(QMessageBox::Cancel)->setObjectName(QStringLiteral("talk.recording.confirm.cancel"));
    // Any way the dialog closes clears the pending confirmation.
    connect(box, &QMessageBox::finished, this, [this] { confirm_.reset(); });
    // confirm_ already holds the new request at this point. Closing the old box while still
    // connected would fire its finished handler and clear that new value, so the disconnect comes
    // first.
    if (box_) {
        box_->disconnect(this);
        box_->close();
    }
    box_ = box;
    box->open();
}

// Works out the steps, compares them and the other inputs with the last build, and rebuilds all
// rows only on a difference. A new input that affects the rows must therefore also go into Shown,
// or its change will not be drawn.
void TalkRecordingActions::refresh()
{
    const std::optional<RecordingActionsPlan::Steps> steps = RecordingActionsPlan::steps(row_, transcribe_, ai_);
    setHidden(!steps);
    const Shown now{steps, row_.analysis, ai_, busy_, failed_};
    // shown_ is empty on the first call and so never equal, which makes the first build certain.
    if (shown_ == now)
        return;
    shown_ = now;
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Later: the button that asked for this may be among the old rows.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Deletion waits for the event loop; without hiding, the old row would stay visible
            // beside the new one until then.
            old->hide();
            old->deleteLater();
        }
        // takeAt hands over the layout item, and deleting it leaves its widget alone.
        delete item;
    }
    if (!steps)
        return;
    // Set before stepView is called, because the views take steps_ as their parent.
    steps_ = new QWidget(this);
    QHBoxLayout* row = rowOf(steps_, Theme::Space::s);
    row->addStretch(1);
    if (QWidget* view = stepView(Action::transcript, steps->transcript))
        row->addWidget(view);
    if (steps->summary) {
        if (QWidget* view = stepView(Action::summary, *steps->summary))
            row->addWidget(view);
    }
    row->addStretch(1);
    column->addWidget(steps_);
    if (failed_) {
        QLabel* failure = TalkAiLabel::make(QStringLiteral("talk.recording.actions.failed"), TypeScale::Style::caption,
                                            Theme::danger(), this);
        failure->setText(L10n::Talk::Ai::failed());
        failure->setAlignment(Qt::AlignHCenter);
        column->addWidget(failure);
    }
}

// Returns null when a step has nothing to show, such as open without a callback; refresh then
// leaves that place out.
QWidget* TalkRecordingActions::stepView(Action action, RecordingStep step)
{
    const QString name = QStringLiteral("talk.recording.") + actionName(action);
    switch (step) {
    case RecordingStep::open: {
        if (!onOpen_)
            return nullptr;
        QPushButton* open = smallButton(name + QStringLiteral(".open"),
                                        isSummary(action) ? L10n::Talk::Recording::Analysis::openSummary()
                                                          : L10n::Talk::Recording::Analysis::openTranscript(),
                                        steps_);
        connect(open, &QPushButton::clicked, this, [this] {
            if (onOpen_)
                onOpen_();
        });
        return open;
    }
    case RecordingStep::status:
        return statusView(action);
    case RecordingStep::start: {
        QPushButton* start = smallButton(name + QStringLiteral(".start"),
                                         isSummary(action) ? L10n::Talk::Recording::summarize()
                                                           : L10n::Talk::Recording::transcribe(),
                                         steps_);
        start->setIcon(SymbolTable::icon(isSummary(action) ? u"list.bullet.rectangle" : u"text.bubble",
                                         Theme::accent()));
        // busy_ is part of Shown, so each change of it rebuilds this button with the right state.
        start->setEnabled(!busy_);
        connect(start, &QPushButton::clicked, this, [this, action] { request(action); });
        return start;
    }
    case RecordingStep::setup:
        return setupView(action);
    }
    return nullptr;
}

// Null without an analysis or with a finished one. Failure gets its own row below; each remaining
// state counts as in progress and shows the spinner, with the running text for all but queued.
QWidget* TalkRecordingActions::statusView(Action action)
{
    const std::optional<TalkRecordingAnalysis> analysis = analysisOf(row_, action);
    if (!analysis || analysis->state == TalkRecordingAnalysis::StatePayload::done)
        return nullptr;
    auto* view = new QWidget(steps_);
    view->setObjectName(QStringLiteral("talk.recording.") + actionName(action) + QStringLiteral(".status"));
    if (analysis->state != TalkRecordingAnalysis::StatePayload::failed) {
        QHBoxLayout* row = rowOf(view, 6);
        row->addWidget(new ProgressSpinner(spinnerSize, view));
        QLabel* text = TalkAiLabel::make(QString(), TypeScale::Style::caption, Theme::textMuted(), view);
        if (analysis->state == TalkRecordingAnalysis::StatePayload::queued)
            text->setText(L10n::Talk::Recording::Analysis::queued());
        else
            text->setText(isSummary(action) ? L10n::Talk::Recording::Analysis::runningSummary()
                                            : L10n::Talk::Recording::Analysis::runningTranscript());
        row->addWidget(text);
        return view;
    }
    QHBoxLayout* row = rowOf(view, Theme::Space::s);
    QString failure = L10n::Talk::Recording::Analysis::failed();
    // The reason's raw word completes the text key: "x" looks up
    // "talk.recording.analysis.reasons.x". A new reason needs a string under that name.
    if (analysis->reason)
        failure += QStringLiteral(" · ")
                   + L10n::string(QStringLiteral("talk.recording.analysis.reasons.")
                                  + Components::Schemas::toRaw(*analysis->reason));
    QLabel* text = TalkAiLabel::make(QStringLiteral("talk.recording.actions.reason"), TypeScale::Style::caption,
                                     Theme::danger(), view);
    text->setText(failure);
    row->addWidget(text);
    // run sends nothing without a provider, so the setup view takes the place of a retry button in
    // that case.
    if (route(action).provider) {
        QPushButton* again = smallButton(QStringLiteral("talk.recording.") + actionName(action) + QStringLiteral(".retry"),
                                         L10n::Talk::Recording::Analysis::retry(), view);
        again->setEnabled(!busy_);
        connect(again, &QPushButton::clicked, this, [this, action] { retry(action); });
        row->addWidget(again);
    } else {
        row->addWidget(setupView(action));
    }
    return view;
}

QWidget* TalkRecordingActions::setupView(Action action)
{
    auto* view = new QWidget(steps_);
    view->setObjectName(QStringLiteral("talk.recording.") + actionName(action) + QStringLiteral(".setup"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    QLabel* text = TalkAiLabel::make(QString(), TypeScale::Style::caption, Theme::textMuted(), view);
    text->setText(L10n::string(isSummary(action) ? QStringLiteral("talk.library.textRequired")
                                                 : QStringLiteral("talk.library.speechRequired")));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    // The callback gets its own copy of changed_ instead of reaching through this strip.
    const Changed changed = changed_;
    auto* personal = new TalkPersonalAiControl(session_, [changed]() -> QCoro::Task<> {
        if (changed)
            co_await changed();
    }, view);
    // A missing AI state and a state without model choices both give the control an empty list.
    personal->setState(ai_ ? ai_->personalSettings : std::nullopt,
                       ai_ ? ai_->modelChoices.value_or(QList<TalkAiModelChoice>()) : QList<TalkAiModelChoice>());
    column->addWidget(personal, 0, Qt::AlignHCenter);
    return view;
}
