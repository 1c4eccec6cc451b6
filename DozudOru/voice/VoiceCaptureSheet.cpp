#include "DozudOru/voice/VoiceCaptureSheet.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/motion/LevelWave.h"
#include "DozudOru/voice/VoiceCaptureModel.h"
#include "DozudOru/voice/VoiceCaptureSetup.h"
#include "DozudOru/voice/VoiceLanguagePicker.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Dump.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

VoiceCaptureSheet::VoiceCaptureSheet(VoiceCaptureModel* model, std::function<void(QString)> onUse, QWidget* parent)
    : VoiceCaptureSheet(model, SendVoice(), std::move(onUse), parent)
{
}

VoiceCaptureSheet::VoiceCaptureSheet(VoiceCaptureModel* model, SendVoice onSendVoice,
                                     std::function<void(QString)> onUse, QWidget* parent)
    : QWidget(parent),
      model_(model),
      onSendVoice_(std::move(onSendVoice)),
      onUse_(std::move(onUse)),
      status_(new QLabel),
      statusSymbol_(new QLabel),
      time_(new QLabel),
      remaining_(new QLabel),
      caption_(new QLabel),
      error_(new QLabel),
      cloudAbout_(new QLabel(L10n::Voice::remoteSpeechAbout())),
      languages_(new VoiceLanguagePicker),
      limit_(new QLabel(onSendVoice_ ? L10n::Voice::Capture::voiceLimit() : L10n::Voice::Capture::limit())),
      hint_(new QLabel),
      levelStrip_(new QWidget),
      editor_(new QPlainTextEdit),
      sendFailure_(new QLabel(L10n::Voice::Capture::voiceSendFailed())),
      typeInstead_(new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::Capture::typeInstead())),
      finish_(new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Voice::Capture::finish())),
      retry_(new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::Capture::retry())),
      use_(new ZazorButton(ZazorButtonStyle::Kind::primary,
                           onSendVoice_ ? L10n::Voice::Capture::sendVoice() : L10n::Voice::Capture::use())),
      pause_(new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::Capture::pause())),
      cloud_(new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::useCloud())),
      cancel_(new QPushButton(L10n::Voice::Capture::cancel())),
      models_(new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::configureModels())),
      settings_(new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::openDictation())),
      modelsHost_(new SheetHost(this)),
      clock_(new QTimer(this))
{
    setObjectName(QStringLiteral("voice.captureSheet"));
    // The dialog that holds the sheet takes its title, which screen readers
    // announce.
    setWindowTitle(L10n::Voice::Capture::title());
    model_->setParent(this);
    model_->setVoiceMessage(bool(onSendVoice_));
    finish_->setObjectName(QStringLiteral("voice.capture.finish"));
    retry_->setObjectName(QStringLiteral("voice.capture.retry"));
    use_->setObjectName(QStringLiteral("voice.capture.use"));
    pause_->setObjectName(QStringLiteral("voice.capture.pause"));
    cloud_->setObjectName(QStringLiteral("voice.useCloud"));
    cancel_->setObjectName(QStringLiteral("voice.capture.cancel"));
    typeInstead_->setObjectName(QStringLiteral("voice.capture.typeInstead"));
    models_->setObjectName(QStringLiteral("voice.configureModels"));
    settings_->setObjectName(QStringLiteral("voice.openDictation"));
    settings_->setSymbol(QStringLiteral("gearshape"));
    models_->setSymbol(QStringLiteral("slider.horizontal.3"));
    finish_->setSymbol(QStringLiteral("stop"));
    use_->setSymbol(onSendVoice_ ? QStringLiteral("arrow.up") : QStringLiteral("sparkles"));
    models_->setFont(TypeScale::font(TypeScale::Style::footnote));
    status_->setObjectName(QStringLiteral("voice.capture.status"));
    caption_->setObjectName(QStringLiteral("voice.capture.caption"));
    error_->setObjectName(QStringLiteral("voice.capture.error"));
    editor_->setObjectName(QStringLiteral("voice.capture.text"));
    editor_->setPlaceholderText(L10n::Dump::placeholder());
    editor_->setAccessibleName(L10n::Voice::Capture::review());
    editor_->setFont(TypeScale::font(TypeScale::Style::title3));
    // Cancel recording is a plain button whose words stay quiet.
    cancel_->setAutoDefault(false);
    CardStyle::tint(cancel_, QPalette::ButtonText, Theme::textMuted());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* body = new QVBoxLayout;
    const int pad = int(Theme::Space::l);
    body->setContentsMargins(pad, pad, pad, pad);
    body->setSpacing(int(Theme::Space::m));
    auto* line = new QHBoxLayout;
    ThemedText::apply(status_, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    statusSymbol_->setObjectName(QStringLiteral("voice.capture.symbol"));
    line->addWidget(statusSymbol_, 0, Qt::AlignTop);
    time_->setObjectName(QStringLiteral("voice.capture.time"));
    ThemedText::apply(time_, MonospacedDigits::of(TypeScale::font(TypeScale::Style::footnote)), Theme::textMuted());
    status_->setWordWrap(true);
    line->addWidget(status_, 1);
    line->addWidget(time_);
    body->addLayout(line);
    ThemedText::apply(caption_, TypeScale::Style::footnote, Theme::textMuted());
    body->addWidget(caption_);
    body->addWidget(models_, 0, Qt::AlignLeading);
    remaining_->setObjectName(QStringLiteral("voice.capture.remaining"));
    ThemedText::apply(remaining_, TypeScale::Style::caption, Theme::textMuted());
    body->addWidget(remaining_);
    levelStrip_->setObjectName(QStringLiteral("voice.capture.level"));
    // The meter's bars centred in a strip of 32 points.
    levelStrip_->setFixedHeight(32);
    auto* strip = new QHBoxLayout(levelStrip_);
    strip->setContentsMargins(0, 0, 0, 0);
    body->addWidget(levelStrip_);
    body->addWidget(editor_, 1);
    limit_->setObjectName(QStringLiteral("voice.capture.limit"));
    limit_->setWordWrap(true);
    ThemedText::apply(limit_, TypeScale::Style::footnote, Theme::textMuted());
    body->addWidget(limit_);
    body->addWidget(errorArea());
    sendFailure_->setObjectName(QStringLiteral("voice.capture.voiceSendFailed"));
    sendFailure_->setWordWrap(true);
    ThemedText::apply(sendFailure_, TypeScale::Style::footnote, Theme::danger());
    body->addWidget(sendFailure_);
    hint_->setWordWrap(true);
    ThemedText::apply(hint_, TypeScale::Style::footnote, Theme::textMuted());
    body->addWidget(hint_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::s));
    buttons->addWidget(pause_, 1);
    buttons->addWidget(finish_, 1);
    buttons->addWidget(use_, 1);
    body->addLayout(buttons);
    body->addWidget(cancel_);
    column->addLayout(body, 1);
    // The sheet keeps one height whatever it shows; the text area gives and
    // takes the room.
    setMinimumWidth(420);
    setFixedHeight(520);

    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, [this] {
        ++seconds_;
        refresh();
    });
    connect(model_, &VoiceCaptureModel::changed, this, &VoiceCaptureSheet::refresh);
    connect(model_, &VoiceCaptureModel::levelChanged, this, [this](double level) {
        if (level_)
            level_->setLevel(level);
    });
    connect(finish_, &QPushButton::clicked, this, [this] { model_->finish(); });
    connect(retry_, &QPushButton::clicked, this, [this] { model_->retry(); });
    connect(pause_, &QPushButton::clicked, this, &VoiceCaptureSheet::pauseOrResume);
    connect(cloud_, &QPushButton::clicked, this, [this] {
        model_->setText(editor_->toPlainText());
        model_->recognizeInCloud();
    });
    connect(cancel_, &QPushButton::clicked, this, &VoiceCaptureSheet::askDiscard);
    connect(models_, &QPushButton::clicked, this, &VoiceCaptureSheet::openModels);
    connect(settings_, &QPushButton::clicked, this, &VoiceCaptureSheet::openSettings);
    connect(typeInstead_, &QPushButton::clicked, this, [this] { editor_->setFocus(Qt::OtherFocusReason); });
    connect(&ScenePhase::shared(), &ScenePhase::changed, this, &VoiceCaptureSheet::scenePhaseChanged);
    connect(use_, &QPushButton::clicked, this, [this] {
        if (onSendVoice_)
            sendVoice();
        else
            useText();
    });
    connect(editor_, &QPlainTextEdit::textChanged, this, &VoiceCaptureSheet::refresh);
    refresh();
}

void VoiceCaptureSheet::setWaitsForInput(bool waits)
{
    model_->setWaitsForInput(waits);
}

void VoiceCaptureSheet::setModelsSheet(ModelsSheet sheet)
{
    modelsSheet_ = std::move(sheet);
    refreshButtons();
}

void VoiceCaptureSheet::setSettingsSheet(ModelsSheet sheet)
{
    settingsSheet_ = std::move(sheet);
    refreshButtons();
}

void VoiceCaptureSheet::openSettings()
{
    if (!settingsSheet_)
        return;
    // Back from the settings with a speech model, a take that could not
    // start starts by itself.
    const QPointer<VoiceCaptureSheet> self(this);
    VoiceCaptureSetup::presentModels(*modelsHost_, [make = settingsSheet_, self](std::function<void()> done) {
        return make([done = std::move(done), self] {
            done();
            if (self)
                self->retryAfterSettings();
        });
    });
}

// The failure and its remedies, scrolled within 260 points so that the
// text and the buttons keep their room.
QScrollArea* VoiceCaptureSheet::errorArea()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    error_->setWordWrap(true);
    ThemedText::apply(error_, TypeScale::Style::footnote, Theme::danger());
    column->addWidget(error_);
    column->addWidget(languages_);
    cloudAbout_->setObjectName(QStringLiteral("voice.capture.cloudAbout"));
    cloudAbout_->setWordWrap(true);
    ThemedText::apply(cloudAbout_, TypeScale::Style::caption, Theme::textMuted());
    column->addWidget(cloudAbout_);
    // The remedies of a failure side by side: the AI settings, the cloud.
    auto* remedies = new QHBoxLayout;
    remedies->setSpacing(int(Theme::Space::s));
    remedies->addWidget(settings_);
    remedies->addWidget(cloud_);
    remedies->addStretch(1);
    column->addLayout(remedies);
    column->addWidget(retry_, 0, Qt::AlignLeading);
    column->addWidget(typeInstead_, 0, Qt::AlignLeading);
    errorArea_ = new QScrollArea;
    errorArea_->setObjectName(QStringLiteral("voice.capture.errorArea"));
    errorArea_->setWidgetResizable(true);
    errorArea_->setFrameShape(QFrame::NoFrame);
    errorArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keys pass over it to its buttons, which it scrolls into view as
    // they take the focus: a stop of its own would show no focus at all.
    errorArea_->setFocusPolicy(Qt::NoFocus);
    errorArea_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    errorArea_->setWidget(content);
    errorArea_->setMaximumHeight(260);
    errorArea_->hide();
    return errorArea_;
}

void VoiceCaptureSheet::retryAfterSettings()
{
    // A kept take waits for the user's remedy (record again, the cloud,
    // typing): only a take that never recorded starts by itself.
    if (model_->phase() != VoiceCaptureModel::Phase::failed || !model_->failureOffersSettings() || model_->take())
        return;
    // Back from the settings the take starts on this computer, whatever
    // the offline rule says.
    model_->start(true);
}

bool VoiceCaptureSheet::showsModels() const
{
    return modelsHost_->isPresented();
}

void VoiceCaptureSheet::openModels()
{
    VoiceCaptureSetup::presentModels(*modelsHost_, modelsSheet_);
}

void VoiceCaptureSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The sheet closes only through its own buttons: Escape does nothing,
    // and the window's close button cancels as Cancel recording does.
    if (QDialog* sheet = SheetHost::sheetHolding(this); sheet && sheet != sheet_) {
        sheet_ = sheet;
        sheet->installEventFilter(this);
    }
    // Recording starts with the sheet. A sheet handed a microphone another
    // program may still hold starts too: its take tries the input again.
    if (started_)
        return;
    started_ = true;
    startTake();
}

bool VoiceCaptureSheet::eventFilter(QObject* watched, QEvent* event)
{
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (watched != sheet_ || (!escape && event->type() != QEvent::Close))
        return QWidget::eventFilter(watched, event);
    event->ignore();
    if (!escape && cancel_->isEnabled())
        askDiscard();
    return true;
}

void VoiceCaptureSheet::startTake()
{
    // The running time starts once the take records (refresh).
    model_->start();
}

void VoiceCaptureSheet::scenePhaseChanged(ScenePhase::Phase phase)
{
    // The take ends for review once the program is no longer in front
    // (another program took the focus, or its windows left the screen):
    // what was said stays in the sheet to be read, and nothing goes on
    // recording unwatched.
    if (phase != ScenePhase::Phase::active && model_->phase() == VoiceCaptureModel::Phase::recording)
        model_->finish();
}

void VoiceCaptureSheet::pauseOrResume()
{
    if (model_->phase() == VoiceCaptureModel::Phase::recording) {
        model_->finish(false);
        return;
    }
    // The next take follows the text as the user left it.
    model_->setText(editor_->toPlainText());
    // Record again: the take this computer could not hear goes first.
    if (model_->phase() == VoiceCaptureModel::Phase::failed && !model_->cloudTake())
        model_->dropFailedTake();
    startTake();
}

void VoiceCaptureSheet::askDiscard()
{
    if (discardQuestion())
        return;
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("voice.capture.discardQuestion"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(L10n::Voice::Capture::discardTitle());
    box->setText(L10n::Voice::Capture::discardTitle());
    box->setInformativeText(L10n::Voice::Capture::discardBody());
    QPushButton* discard = box->addButton(L10n::Voice::Capture::discard(), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("voice.capture.discard"));
    QPushButton* keep = box->addButton(L10n::Voice::Capture::keep(), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("voice.capture.keep"));
    box->setDefaultButton(keep);
    // Keeping only closes the question: a running take goes on untouched.
    connect(discard, &QPushButton::clicked, this, [this] {
        model_->discard();
        close();
    });
    box->open();
}

QMessageBox* VoiceCaptureSheet::discardQuestion() const
{
    return findChild<QMessageBox*>(QStringLiteral("voice.capture.discardQuestion"), Qt::FindDirectChildrenOnly);
}

void VoiceCaptureSheet::useText()
{
    model_->setText(editor_->toPlainText());
    const QString text = model_->use().trimmed();
    // The text is handed over before the sheet closes: whoever opened the
    // sheet takes it in as the sheet goes (the voice button queues it
    // then), and may close the sheet itself meanwhile.
    const std::function<void(QString)> use = onUse_;
    const QPointer<VoiceCaptureSheet> self(this);
    if (use && !text.isEmpty())
        use(text);
    if (self)
        close();
}

void VoiceCaptureSheet::sendVoice()
{
    const QString text = editor_->toPlainText().trimmed();
    if (text.isEmpty())
        return;
    model_->setText(text);
    const std::optional<QByteArray> wav = model_->handOver();
    // The receiver may close the sheet while it runs.
    const SendVoice send = onSendVoice_;
    const QPointer<VoiceCaptureSheet> self(this);
    const bool taken = wav && send(text, *wav);
    if (!self)
        return;
    if (taken) {
        model_->use();
        close();
        return;
    }
    sendError_ = true;
    refresh();
}

void VoiceCaptureSheet::freshLevel()
{
    // Each take's meter starts from silence.
    delete level_;
    level_ = new LevelWave(std::nullopt, levelStrip_);
    level_->setObjectName(QStringLiteral("voice.capture.levelWave"));
    levelStrip_->layout()->addWidget(level_);
    levelStrip_->layout()->setAlignment(level_, Qt::AlignLeading | Qt::AlignVCenter);
}

void VoiceCaptureSheet::refresh()
{
    using Phase = VoiceCaptureModel::Phase;
    const Phase phase = model_->phase();
    const bool recording = phase == Phase::recording;
    if (recording && !recording_) {
        freshLevel();
        // Each take counts its own time against its limit; the header
        // keeps the time of those before.
        total_ += std::exchange(seconds_, 0);
        clock_->start();
    }
    recording_ = recording;
    levelStrip_->setVisible(recording);
    if (phase != Phase::recording)
        clock_->stop();
    // Only a new transcript replaces the text; the user's edits stay. While
    // the device listens, its running transcript shows as it grows.
    const bool listening = recording || phase == Phase::transcribing;
    const QString transcript = listening ? model_->liveText() : model_->text();
    if ((phase == Phase::done || listening) && transcript != heard_) {
        heard_ = transcript;
        const QSignalBlocker quiet(editor_);
        editor_->setPlainText(heard_);
    }
    QString status;
    switch (phase) {
    case Phase::preparing:
        status = L10n::Voice::Capture::preparing();
        break;
    case Phase::recording:
        status = L10n::Voice::Capture::listening();
        break;
    case Phase::transcribing:
        status = L10n::Voice::Capture::checking();
        break;
    case Phase::failed:
        status = L10n::Voice::captureFailed();
        break;
    case Phase::done:
    case Phase::idle:
        status = model_->review() ? L10n::Voice::Capture::review() : L10n::Voice::Capture::paused();
        break;
    }
    status_->setText(status);
    // The phase's symbol before its title: a warning, the microphone, or a check.
    const QString symbol = phase == Phase::failed ? QStringLiteral("exclamationmark.triangle")
                         : recording              ? QStringLiteral("mic.fill")
                                                  : QStringLiteral("checkmark");
    if (symbol != statusSymbol_->property("symbol").toString()) {
        const int side = status_->fontMetrics().height();
        statusSymbol_->setPixmap(SymbolTable::icon(symbol, Theme::text()).pixmap(side, side));
        statusSymbol_->setProperty("symbol", symbol);
    }
    error_->setText(model_->failure().value_or(QString()));
    errorArea_->setVisible(phase == Phase::failed);

    const QString where = model_->cloudTake() ? L10n::Voice::Capture::cloud() : L10n::Voice::Capture::local();
    caption_->setText(recording ? where + QStringLiteral(" · ") + L10n::Voice::Capture::awake() : where);
    limit_->setVisible(model_->reachedLimit());
    // A cloud take says where its audio goes.
    hint_->setText(model_->cloudTake() ? L10n::Voice::remoteSpeechAbout()
                   : onSendVoice_      ? L10n::Voice::Capture::voiceHint()
                                       : L10n::Voice::Capture::hint());
    const int left = std::max(0, model_->limitSeconds() - seconds_);
    const int running = total_ + seconds_;
    // The time of every segment so far stays in the header between them.
    time_->setText(QStringLiteral("%1:%2").arg(running / 60).arg(running % 60, 2, 10, QLatin1Char('0')));
    remaining_->setText(L10n::Voice::Capture::remaining(QString::number(left)));
    remaining_->setVisible(phase == Phase::recording);
    // The text a take starts from is taken as the take is asked for.
    editor_->setReadOnly(phase == Phase::preparing || phase == Phase::recording || phase == Phase::transcribing);
    // While it records with nothing heard yet, the sheet says it listens.
    editor_->setPlaceholderText(phase == Phase::recording ? L10n::Voice::Capture::listening() : L10n::Dump::placeholder());
    refreshButtons();
    sendFailure_->setVisible(sendError_);
}

void VoiceCaptureSheet::refreshButtons()
{
    using Phase = VoiceCaptureModel::Phase;
    const Phase phase = model_->phase();
    const bool recording = phase == Phase::recording;
    // A failed take of this computer's is recorded again; a cloud take's
    // failure keeps "Add more" (its kept recording is retried instead).
    const bool failedToRecord = phase == Phase::failed && !model_->cloudTake();
    pause_->setText(recording         ? L10n::Voice::Capture::pause()
                    : failedToRecord ? L10n::Voice::recordAgain()
                                     : L10n::Voice::Capture::resume());
    // A voice message is one take: no more is added to a take in hand.
    pause_->setVisible(!onSendVoice_ || failedToRecord || (!recording && !model_->take()));
    // Off only while the sheet is busy; "Add more" over a kept recording
    // (a cloud take whose text failed) does nothing when pressed.
    pause_->setEnabled(phase != Phase::preparing && phase != Phase::transcribing);
    pause_->setSymbol(recording ? QStringLiteral("pause") : QStringLiteral("mic"));
    const bool offersCloud = phase == Phase::failed && !model_->cloudTake() && model_->cloudReady();
    cloud_->setVisible(offersCloud);
    cloudAbout_->setVisible(offersCloud);
    // Another language may be one this computer can hear; a missing model
    // file is mended in the settings instead.
    const bool cannotHear = phase == Phase::failed && model_->failureOffersSettings() && !model_->failureOffersDictation();
    languages_->setVisible(cannotHear && !model_->cloudTake());
    // Only a speech model that is off or missing is mended in the
    // dictation settings (this computer's are the speech model's part of
    // the AI settings).
    settings_->setVisible(phase == Phase::failed && model_->failureOffersDictation() && bool(settingsSheet_));
    finish_->setVisible(phase == Phase::recording);
    // Models are set while nothing records or waits for its text.
    models_->setVisible(bool(modelsSheet_) && !recording && phase != Phase::transcribing && phase != Phase::preparing);
    // Both lead out of a failure, in the error area.
    typeInstead_->setVisible(phase == Phase::failed && !recording && !onSendVoice_);
    retry_->setVisible(phase == Phase::failed && model_->offersRetry());
    use_->setVisible(phase != Phase::recording);
    const bool busy = phase == Phase::preparing || phase == Phase::transcribing;
    const bool hasText = !editor_->toPlainText().trimmed().isEmpty();
    // A voice message needs its recording, and a take whose text failed is
    // mended first.
    const bool canSend = model_->take().has_value() && phase != Phase::failed;
    use_->setEnabled(!busy && hasText && (!onSendVoice_ || canSend));
}

void VoiceCaptureSheet::close()
{
    SheetHost::dismissOrHide(this);
}
