#include "DozudOru/voice/VoiceButton.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Voice.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

VoiceButton::VoiceButton(AppData& data, bool showsRecord, bool showsInbox, QWidget* parent)
    : QWidget(parent), data_(data), showsInbox_(showsInbox), inbox_(new QToolButton(this))
{
    setObjectName(QStringLiteral("voice.button"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::s));

    inbox_->setObjectName(QStringLiteral("voice.inbox"));
    inbox_->setIcon(SymbolTable::icon(u"tray.full", Theme::primary()));
    inbox_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    inbox_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    inbox_->setCursor(Qt::PointingHandCursor);
    connect(inbox_, &QToolButton::clicked, this, [this] { data_.router().requestVoiceInbox(); });
    row->addWidget(inbox_);

    if (showsRecord) {
        record_ = new QToolButton(this);
        record_->setObjectName(QStringLiteral("voice.record"));
        record_->setIcon(SymbolTable::icon(u"waveform", Theme::primary()));
        record_->setText(L10n::Voice::record());
        record_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(record_, &QToolButton::clicked, this, [this] { data_.router().requestVoice(false, false); });
        row->addWidget(record_);
    }
    connect(&data_, &AppData::voiceInboxChanged, this, &VoiceButton::refresh);
    refresh();
}

void VoiceButton::refresh()
{
    const qsizetype ready = data_.voiceReady().size();
    const qsizetype failed = data_.voiceFailed().size();
    // Recordings to review come first; the chip tells of failures only
    // when nothing waits for review.
    inbox_->setText(ready > 0 ? L10n::Voice::inboxChip(ready) : L10n::Voice::inboxFailed(failed));
    inbox_->setAccessibleName(inbox_->text());
    inbox_->setVisible(showsInbox_ && ready + failed > 0);
    setVisible(inbox_->isVisibleTo(this) || record_);
    adjustSize();
}
