/*
 * Lays out an explanation, two permission rows, a language picker and a Continue button in one
 * scrolling column. The rows hold the permission state the sheet works with: reread fills them
 * from the platform, tapped updates one after a request, and refresh derives the Continue button
 * from both. Every change of a row's state must therefore be followed by refresh. Coming back to
 * the application rereads both, which picks up access granted in the system settings meanwhile.
 */
#include "DozudOru/voice/VoicePermissionSheet.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/voice/VoiceLanguagePicker.h"
#include "DozudOru/voice/VoicePermissionRow.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace voice_permission_sheet {

// The desktop's settings at their top level, no particular page: a refused
// access is granted wherever that desktop keeps it. Nothing happens on a
// desktop without them.
void openSystemSettings()
{
    // findExecutable gives an empty text when the program is not on the path, and then nothing is
    // started.
    const QString settings = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    if (!settings.isEmpty())
        QProcess::startDetached(settings, {});
}

}  // namespace voice_permission_sheet

VoicePermissionSheet::VoicePermissionSheet(std::function<void()> onReady, std::function<void()> openSettings,
                                           QWidget* parent)
    : QWidget(parent),
      onReady_(std::move(onReady)),
      openSettings_(openSettings ? std::move(openSettings) : &voice_permission_sheet::openSystemSettings),
      mic_(new VoicePermissionRow(QStringLiteral("mic"), L10n::Voice::Permission::mic(),
                                  L10n::Voice::Permission::micHint())),
      speech_(new VoicePermissionRow(QStringLiteral("waveform"), L10n::Voice::Permission::speech(),
                                     L10n::Voice::Permission::speechHint())),
      continue_(new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::Permission::continue_()))
{
    setObjectName(QStringLiteral("voice.permissionSheet"));
    mic_->setObjectName(QStringLiteral("voice.permission.mic"));
    speech_->setObjectName(QStringLiteral("voice.permission.speech"));
    continue_->setObjectName(QStringLiteral("voice.permission.continue"));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int pad = int(Theme::Space::xl);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::l));
    auto* symbol = new QLabel;
    symbol->setPixmap(SymbolTable::icon(u"waveform.badge.mic", Theme::primary()).pixmap(44, 44));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    auto* text = new QLabel(L10n::Voice::Permission::text());
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    ThemedText::apply(text, TypeScale::Style::body, Theme::text());
    column->addWidget(text);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(int(Theme::Space::s));
    rows->addWidget(mic_);
    rows->addWidget(speech_);
    column->addLayout(rows);
    // The picker stores its choice by itself, so the sheet passes no callback.
    column->addWidget(new VoiceLanguagePicker({}, content));
    column->addWidget(continue_);
    column->addStretch();

    // The content scrolls, so a low window or long translated texts still leave Continue within
    // reach.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // The returned task is dropped; the coroutine runs on by itself, and tapped guards against the
    // row going away meanwhile.
    connect(mic_, &QPushButton::clicked, this, [this] { tapped(mic_, true); });
    connect(speech_, &QPushButton::clicked, this, [this] { tapped(speech_, false); });
    connect(continue_, &QPushButton::clicked, this, [this] {
        // Copied before the sheet is dismissed, so that the call afterwards does not depend on the
        // sheet's members.
        const std::function<void()> ready = onReady_;
        SheetHost::dismissOrHide(this);
        if (ready)
            ready();
    });
    // With the sheet as context object, the connection ends when the sheet is destroyed.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            reread();
    });
    // Sets the first state of both rows and of Continue, without waiting for the application to
    // become active.
    reread();
}

void VoicePermissionSheet::reread()
{
    mic_->setState(VoicePermission::microphone());
    speech_->setState(VoicePermission::speech());
    refresh();
}

QCoro::Task<> VoicePermissionSheet::tapped(VoicePermissionRow* row, bool microphone)
{
    // Only an undetermined permission leads to a request. A granted row ignores the click, and a
    // refused one leads to the settings.
    switch (row->state()) {
    case VoicePermission::State::granted:
        co_return;
    case VoicePermission::State::denied:
        openSettings_();
        co_return;
    case VoicePermission::State::undetermined:
        break;
    }
    // The wait may outlast the sheet. The row is a descendant of it and is deleted with it, so an
    // empty guard also means that this object must not be touched.
    QPointer<VoicePermissionRow> guard(row);
    VoicePermission::State answer = VoicePermission::State::denied;
    if (microphone)
        answer = co_await VoicePermission::requestMicrophone();
    else
        answer = co_await VoicePermission::requestSpeech();
    if (!guard)
        co_return;
    // The request's answer is used as it is, without reading the platform again; it is granted or
    // denied, so the next click on this row asks nothing.
    row->setState(answer);
    refresh();
}

void VoicePermissionSheet::refresh()
{
    // Reads the rows, not the platform, so the button always agrees with what the rows show.
    const bool ready = mic_->state() == VoicePermission::State::granted &&
                       speech_->state() == VoicePermission::State::granted;
    continue_->setKind(ready ? ZazorButtonStyle::Kind::primary : ZazorButtonStyle::Kind::secondary);
    continue_->setEnabled(ready);
}
