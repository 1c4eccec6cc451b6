#include "DozudOru/voice/VoiceCaptureSheet.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/voice/VoiceCaptureModel.h"
#include "DozudOru/voice/VoiceLanguagePicker.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

VoiceCaptureSheet::VoiceCaptureSheet(VoiceCaptureModel* model, std::function<void(QString)> onUse, QWidget* parent)
    : QWidget(parent),
      model_(model),
      onUse_(std::move(onUse)),
      status_(new QLabel),
      time_(new QLabel),
      editor_(new QPlainTextEdit),
      finish_(new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Voice::Capture::finish())),
      retry_(new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::Capture::retry())),
      use_(new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Voice::Capture::use())),
      discard_(new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::Capture::discard())),
      clock_(new QTimer(this))
{
    setObjectName(QStringLiteral("voice.captureSheet"));
    model_->setParent(this);
    finish_->setObjectName(QStringLiteral("voice.capture.finish"));
    retry_->setObjectName(QStringLiteral("voice.capture.retry"));
    use_->setObjectName(QStringLiteral("voice.capture.use"));
    discard_->setObjectName(QStringLiteral("voice.capture.discard"));
    editor_->setObjectName(QStringLiteral("voice.capture.text"));
    editor_->setPlaceholderText(L10n::Voice::Capture::typeInstead());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SheetHeader(L10n::Voice::Capture::title(), this));
    auto* body = new QVBoxLayout;
    const int pad = int(Theme::Space::l);
    body->setContentsMargins(pad, pad, pad, pad);
    body->setSpacing(int(Theme::Space::m));
    auto* line = new QHBoxLayout;
    ThemedText::apply(status_, TypeScale::Style::headline, Theme::text());
    ThemedText::apply(time_, TypeScale::Style::footnote, Theme::textMuted());
    status_->setWordWrap(true);
    line->addWidget(status_, 1);
    line->addWidget(time_);
    body->addLayout(line);
    body->addWidget(editor_, 1);
    auto* hint = new QLabel(L10n::Voice::Capture::hint());
    hint->setWordWrap(true);
    ThemedText::apply(hint, TypeScale::Style::footnote, Theme::textMuted());
    body->addWidget(hint);
    body->addWidget(new VoiceLanguagePicker({}, this));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::s));
    buttons->addWidget(discard_);
    buttons->addStretch();
    buttons->addWidget(retry_);
    buttons->addWidget(finish_);
    buttons->addWidget(use_);
    body->addLayout(buttons);
    column->addLayout(body, 1);
    setMinimumSize(420, 360);

    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, [this] {
        ++seconds_;
        refresh();
    });
    connect(model_, &VoiceCaptureModel::changed, this, &VoiceCaptureSheet::refresh);
    connect(finish_, &QPushButton::clicked, this, [this] { model_->finish(); });
    connect(retry_, &QPushButton::clicked, this, [this] { model_->retry(); });
    connect(discard_, &QPushButton::clicked, this, [this] {
        model_->discard();
        close();
    });
    connect(use_, &QPushButton::clicked, this, [this] {
        model_->setText(editor_->toPlainText());
        const QString text = model_->use().trimmed();
        const std::function<void(QString)> use = onUse_;
        close();
        if (use && !text.isEmpty())
            use(text);
    });
    connect(editor_, &QPlainTextEdit::textChanged, this, &VoiceCaptureSheet::refresh);
    refresh();
}

void VoiceCaptureSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Recording starts with the sheet, unless an earlier take waits for its
    // text: that one is offered first.
    if (started_ || model_->take())
        return;
    started_ = true;
    if (model_->start())
        clock_->start();
}

void VoiceCaptureSheet::refresh()
{
    using Phase = VoiceCaptureModel::Phase;
    const Phase phase = model_->phase();
    if (phase != Phase::recording)
        clock_->stop();
    if (phase == Phase::done && editor_->toPlainText() != model_->text()) {
        const QSignalBlocker quiet(editor_);
        editor_->setPlainText(model_->text());
    }
    QString status;
    switch (phase) {
    case Phase::recording:
        status = L10n::Voice::Capture::listening();
        break;
    case Phase::transcribing:
        status = L10n::Voice::Capture::checking();
        break;
    case Phase::failed:
        status = model_->failure().value_or(QString());
        break;
    case Phase::done:
    case Phase::idle:
        status = L10n::Voice::Capture::review();
        break;
    }
    status_->setText(status);
    const int left = std::max(0, model_->limitSeconds() - seconds_);
    time_->setText(phase == Phase::recording
                       ? QStringLiteral("%1:%2 · ").arg(seconds_ / 60).arg(seconds_ % 60, 2, 10, QLatin1Char('0')) +
                             L10n::Voice::Capture::remaining(QString::number(left))
                       : QString());
    editor_->setReadOnly(phase == Phase::recording || phase == Phase::transcribing);
    finish_->setVisible(phase == Phase::recording);
    retry_->setVisible(phase == Phase::failed && model_->take().has_value());
    use_->setVisible(phase != Phase::recording);
    use_->setEnabled(phase != Phase::transcribing && !editor_->toPlainText().trimmed().isEmpty());
}

void VoiceCaptureSheet::close()
{
    if (!SheetHost::dismissSheet(this))
        hide();
}
