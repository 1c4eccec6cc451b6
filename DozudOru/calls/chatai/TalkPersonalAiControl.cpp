/*
 * Shows a flat button that presents a new sheet built from the stored settings, model choices and
 * reload callback. setState() must have supplied settings before setOpen(true) has an effect, and
 * the write-back given to the sheet host clears open_.
 */
#include "DozudOru/calls/chatai/TalkPersonalAiControl.h"

#include "DozudOru/calls/chatai/TalkPersonalAiSheet.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Talk.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

TalkPersonalAiControl::TalkPersonalAiControl(TalkAiSession session, TalkPersonalAiModel::Reload reload,
                                             QWidget* parent)
    : QWidget(parent), session_(std::move(session)), reload_(std::move(reload)), sheet_(new SheetHost(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new QPushButton(L10n::Talk::Ai::personalSettings(), this);
    button_->setObjectName(QStringLiteral("talk.ai.personalSettings"));
    button_->setFlat(true);
    layout->addWidget(button_, 0, Qt::AlignLeft);
    connect(button_, &QPushButton::clicked, this, [this] { setOpen(true); });
    sheet_->setWriteBack([this] { open_ = false; });
    setVisible(false);
}

void TalkPersonalAiControl::setState(std::optional<Components::Schemas::PersonalTalkAiSettings> initial,
                                     QList<Components::Schemas::TalkAiModelChoice> choices)
{
    initial_ = std::move(initial);
    choices_ = std::move(choices);
    setVisible(initial_.has_value());
}

void TalkPersonalAiControl::setOpen(bool open)
{
    // The factory below dereferences initial_, so opening without settings stops here; closing is
    // let through.
    if (open && !initial_)
        return;
    open_ = open;
    // Closing passes an empty key. The factory reads the members when it runs, so a new sheet
    // takes the state set last.
    sheet_->present(open ? QStringLiteral("personal") : QString(), [this]() -> QWidget* {
        return new TalkPersonalAiSheet(session_, *initial_, choices_, reload_);
    });
}
