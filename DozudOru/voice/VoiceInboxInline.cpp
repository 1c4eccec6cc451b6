/*
 * Builds a row around the inbox chip, whose buttons call back into AppData, and refreshes its
 * counts and its own visibility whenever AppData reports a changed queue.
 */
#include "DozudOru/voice/VoiceInboxInline.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/voice/VoiceInboxChip.h"

#include <QtWidgets/QHBoxLayout>

VoiceInboxInline::VoiceInboxInline(AppData& data, QWidget* parent)
    : QWidget(parent),
      data_(data),
      chip_(new VoiceInboxChip({[this] { data_.retryFailedVoice(std::nullopt); },
                                [this] { data_.discardFailedVoice(); },
                                [this] { data_.router().requestVoiceInbox(); }}))
{
    setObjectName(QStringLiteral("voice.inboxInline"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The chip is created without a parent; adding it to this widget's layout makes it a child,
    // which is then deleted with the row.
    row->addWidget(chip_, 0, Qt::AlignLeading | Qt::AlignVCenter);
    row->addStretch();
    connect(&data_, &AppData::voiceInboxChanged, this, &VoiceInboxInline::refresh);
    // The signal reports later changes only, so the first state is read here.
    refresh();
}

void VoiceInboxInline::refresh()
{
    const QList<VoiceInboxEntry>& queue = data_.voiceInbox();
    const bool parsing = std::any_of(queue.cbegin(), queue.cend(), [](const VoiceInboxEntry& entry) {
        return entry.state() == VoiceInboxEntry::State::parsing;
    });
    chip_->setCounts(data_.voiceReady().size(), parsing, data_.voiceFailed().size());
    setVisible(!queue.isEmpty());
}
