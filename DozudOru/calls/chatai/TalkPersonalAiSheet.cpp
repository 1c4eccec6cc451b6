/*
 * Builds the two model pickers, the failure text and Save, and ties them to a model it owns. User
 * input goes to the model's setters or save(); each changed() comes back to refresh(), which sets
 * the widgets from the model alone. finished() dismisses the sheet.
 */
#include "DozudOru/calls/chatai/TalkPersonalAiSheet.h"

#include "DozudOru/calls/chatai/TalkAiLabel.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/generated/Talk.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

TalkPersonalAiSheet::TalkPersonalAiSheet(TalkAiSession session, Components::Schemas::PersonalTalkAiSettings initial,
                                         QList<Components::Schemas::TalkAiModelChoice> choices,
                                         TalkPersonalAiModel::Reload reload, QWidget* parent)
    : TalkAiSheetFrame(QStringLiteral("talk.ai.personal"), L10n::Talk::Ai::personalSettings(), parent),
      model_(new TalkPersonalAiModel(std::move(session), std::move(initial), std::move(choices), std::move(reload),
                                     this))
{
    SheetWork::busyWhile(this, [this] { return model_->busy(); });
    QLabel* notice = TalkAiLabel::make(QStringLiteral("talk.ai.personal.notice"), TypeScale::Style::footnote,
                                       Theme::textMuted());
    notice->setText(L10n::Talk::Ai::personalNotice());
    form()->addRow(notice);

    auto* pickers = new QWidget;
    auto* layout = new QFormLayout(pickers);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    text_ = new QComboBox(pickers);
    text_->setObjectName(QStringLiteral("talk.ai.personal.text"));
    text_->setAccessibleName(L10n::Talk::Ai::model());
    voice_ = new QComboBox(pickers);
    voice_->setObjectName(QStringLiteral("talk.ai.personal.voice"));
    voice_->setAccessibleName(L10n::Talk::Ai::speechModel());
    layout->addRow(L10n::Talk::Ai::model(), text_);
    layout->addRow(L10n::Talk::Ai::speechModel(), voice_);
    form()->addRow(pickers);

    failed_ = TalkAiLabel::make(QStringLiteral("talk.ai.personal.failed"), TypeScale::Style::footnote, Theme::danger());
    failed_->setText(L10n::Talk::Info::failed());
    form()->addRow(failed_);
    save_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Talk::Ai::save());
    save_->setObjectName(QStringLiteral("talk.ai.personal.save"));
    form()->addRow(save_);

    // activated fires on the user's choice and not when code changes the box, so a refill in
    // refresh() does not call back into the model. The item's data carries the label the model
    // compares.
    connect(text_, &QComboBox::activated, model_,
            [this](int index) { model_->setText(text_->itemData(index).toString()); });
    connect(voice_, &QComboBox::activated, model_,
            [this](int index) { model_->setVoice(voice_->itemData(index).toString()); });
    connect(save_, &QPushButton::clicked, model_, &TalkPersonalAiModel::save);
    connect(model_, &TalkPersonalAiModel::changed, this, &TalkPersonalAiSheet::refresh);
    // The model clears its busy flag before it emits finished(), so holdsOpen() is already false
    // when the sheet is dismissed.
    connect(model_, &TalkPersonalAiModel::finished, this, &TalkPersonalAiSheet::dismiss);
    // The first fill is done by hand, as the model emitted nothing while it was being constructed.
    refresh();
}

// Runs at the start and at the end of a save. At the start busy is true and failed false, so the
// controls lock and an old failure disappears; after a failed request busy is false and failed
// true, so the message shows and the user can try again.
void TalkPersonalAiSheet::refresh()
{
    const TalkPersonalAiModel& model = *model_;
    // The pickers are filled from the model, so a label it refused to take during a save does not
    // stay on show.
    TalkAiModelPicker::fill(text_, model.rows(false), model.text());
    TalkAiModelPicker::fill(voice_, model.rows(true), model.voice());
    text_->setEnabled(!model.busy());
    voice_->setEnabled(!model.busy());
    failed_->setVisible(model.failed());
    save_->setEnabled(!model.busy());
    // Cancel has to be locked here, because dismiss() closes without asking holdsOpen().
    cancelButton()->setEnabled(!model.busy());
}
