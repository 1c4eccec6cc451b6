/*
 * Shows a settings model as a form and turns the user's edits into calls on its setters. build()
 * creates and wires the widgets, and refresh() copies the model back into them after each
 * changed(). An edit therefore leads straight back to a refresh, which must not disturb the field
 * being typed in. The order in the constructor matters: the model comes first because build()
 * connects to it, and the first refresh comes last because it touches the failure line and the
 * save button too.
 */
#include "DozudOru/calls/chatai/TalkAiSettingsSheet.h"

#include "DozudOru/calls/chatai/TalkAiLabel.h"
#include "DozudOru/mainwindow/WrappingCheck.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::TalkAiModelChoice;
using Components::Schemas::TalkAiSettings;

#include <optional>
#include <utility>

namespace talk_ai_settings_sheet {

// The width, in characters, that a closed picker asks for, however long its entries are.
constexpr int minimumCharacters = 12;

QFormLayout* formOf(QWidget* widget)
{
    auto* layout = new QFormLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    // Some platform styles keep fields at their size hint by default; this makes them fill the row
    // everywhere.
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // In a narrow sheet a long label goes above its field.
    layout->setRowWrapPolicy(QFormLayout::WrapLongRows);
    return layout;
}

// The box is returned without a parent and gets one when it is added to a form row; until then the
// caller owns it.
QComboBox* picker(const QString& name, const QString& title)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    // A long entry is cut in the closed box rather than widening the sheet.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(minimumCharacters);
    box->setAccessibleName(title);
    return box;
}

// The limits are whole numbers written and read in the desktop's locale,
// with no range of our own: the service judges them. Text that reads as no
// number leaves the limit as it was, and leaving the field writes it again.
QLineEdit* limitField(const QString& name, const QString& title)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setAccessibleName(title);
    // This is only a hint for on-screen keyboards and filters nothing, so other characters can
    // still arrive and readLimit has to reject them.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

// In a locale that groups with commas, " 1,000 " reads as 1000, while an empty text or "12x" gives
// no value. A negative number is accepted as it stands.
std::optional<qint64> readLimit(const QString& text)
{
    bool ok = false;
    const qint64 value = QLocale::system().toLongLong(text.trimmed(), &ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void showLimit(QLineEdit* field, qint64 value)
{
    const QString text = QLocale::system().toString(value);
    // Writing an equal text would still move the cursor to the end, so it is skipped.
    if (field->text() != text)
        field->setText(text);
}

// The value comes as a function so that it is read when the field is left, not when it is bound.
// Each keystroke that reads as a number is stored: starting from 20, deleting the 0 stores 2,
// adding an x stores nothing, and leaving the field then shows 2.
void bindLimit(QLineEdit* field, QObject* context, const std::function<qint64()>& value,
               const std::function<void(qint64)>& store)
{
    // textEdited fires for the user's typing but not for setText, so a limit written by showLimit
    // is not stored again.
    QObject::connect(field, &QLineEdit::textEdited, context, [store](const QString& text) {
        if (const std::optional<qint64> limit = readLimit(text))
            store(*limit);
    });
    // Return also ends the editing while the focus stays in the field, a case in which refresh()
    // leaves the text alone; this writes the stored limit regardless of focus.
    QObject::connect(field, &QLineEdit::editingFinished, context,
                     [field, value] { showLimit(field, value()); });
}

QLineEdit* textField(const QString& name, const QString& title)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setAccessibleName(title);
    // No completion or correction: identifiers and keys go as typed.
    field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    return field;
}

}  // namespace talk_ai_settings_sheet

using namespace talk_ai_settings_sheet;

TalkAiSettingsSheet::TalkAiSettingsSheet(TalkAiSession session, QString threadId, QList<TalkAiModelChoice> choices,
                                         TalkAiSettings value, std::function<void()> onSaved, QWidget* parent)
    : TalkAiSheetFrame(QStringLiteral("talk.ai.settings"), L10n::Talk::Ai::settings(), parent),
      model_(new TalkAiSettingsModel(std::move(session), std::move(threadId), std::move(choices), std::move(value),
                                     std::move(onSaved), this))
{
    // Escape and the window's close wait for a save; Cancel closes at once
    // and the save ends without the sheet.
    SheetWork::keepsOpenWhile(this, [this] { return model_->busy(); });
    form()->addRow(build());
    // The failure line and the save button sit outside the body that is disabled during a save, so
    // refresh() sets each of them separately.
    failed_ = TalkAiLabel::make(QStringLiteral("talk.ai.settings.failed"), TypeScale::Style::footnote, Theme::danger());
    failed_->setText(L10n::Talk::Info::failed());
    form()->addRow(failed_);
    save_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Talk::Ai::save());
    save_->setObjectName(QStringLiteral("talk.ai.settings.save"));
    form()->addRow(save_);

    // The model is a child of the sheet and goes with it, which also ends these connections; a
    // save already running finishes on its own copies.
    connect(save_, &QPushButton::clicked, model_, &TalkAiSettingsModel::save);
    // Connected only now that all widgets exist, because refresh() uses them without null checks.
    connect(model_, &TalkAiSettingsModel::changed, this, &TalkAiSettingsSheet::refresh);
    connect(model_, &TalkAiSettingsModel::finished, this, &TalkAiSettingsSheet::dismiss);
    refresh();
}

// Creates the fields empty and connects them to the model, which must already exist. Values and
// row visibility are left to the first refresh().
QWidget* TalkAiSettingsSheet::build()
{
    // One form, so that every label lines up; rows hide by the source.
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* fields = new QWidget(body_);
    rows_ = formOf(fields);

    source_ = picker(QStringLiteral("talk.ai.settings.source"), L10n::Talk::Ai::source());
    for (const TalkAiSettingsModel::Source source : TalkAiSettingsModel::offeredSources()) {
        // The raw word is stored as the item's data and the translated name is only its label, so
        // reading a choice back does not depend on the language.
        const QString word = Components::Schemas::toRaw(source);
        source_->addItem(L10n::string(QStringLiteral("talk.ai.sources.") + word), word);
    }
    rows_->addRow(L10n::Talk::Ai::source(), source_);

    provider_ = picker(QStringLiteral("talk.ai.settings.provider"), L10n::Talk::Ai::provider());
    for (const auto provider : Components::Schemas::allCases<TalkAiSettingsModel::Provider>())
        provider_->addItem(Components::Schemas::toRaw(provider), Components::Schemas::toRaw(provider));
    textModel_ = picker(QStringLiteral("talk.ai.settings.model"), L10n::Talk::Ai::model());
    speechModel_ = picker(QStringLiteral("talk.ai.settings.speechModel"), L10n::Talk::Ai::speechModel());
    rows_->addRow(L10n::Talk::Ai::provider(), provider_);
    rows_->addRow(L10n::Talk::Ai::model(), textModel_);
    rows_->addRow(L10n::Talk::Ai::speechModel(), speechModel_);

    folder_ = textField(QStringLiteral("talk.ai.settings.folderId"), L10n::Talk::Ai::folderId());
    key_ = textField(QStringLiteral("talk.ai.settings.key"), L10n::Talk::Ai::key());
    key_->setEchoMode(QLineEdit::Password);
    clearKey_ = new QCheckBox(L10n::Talk::Ai::clearKey());
    clearKey_->setObjectName(QStringLiteral("talk.ai.settings.clearKey"));
    ZazorStyle::setSwitch(clearKey_);
    rows_->addRow(L10n::Talk::Ai::folderId(), folder_);
    rows_->addRow(L10n::Talk::Ai::key(), key_);
    // Added without a label, the switch spans both columns; it can still be hidden as a row by its
    // widget.
    rows_->addRow(clearKey_);

    perUser_ = limitField(QStringLiteral("talk.ai.settings.perUser"), L10n::Talk::Ai::perUser());
    perChat_ = limitField(QStringLiteral("talk.ai.settings.perChat"), L10n::Talk::Ai::perChat());
    rows_->addRow(L10n::Talk::Ai::perUser(), perUser_);
    rows_->addRow(L10n::Talk::Ai::perChat(), perChat_);
    column->addWidget(fields);

    // The long consent wraps beside its switch, and a press on its text
    // flips the switch as on a switch's own label.
    auto* consentRow = new WrappingCheck(L10n::Talk::Ai::sharedConsent(), body_);
    // The consent row lies below the form and not in it, so it is hidden with setVisible and not
    // as a form row.
    consentRow_ = consentRow;
    consent_ = consentRow->box();
    consent_->setObjectName(QStringLiteral("talk.ai.settings.consent"));
    ZazorStyle::setSwitch(consent_);
    column->addWidget(consentRow_);

    // activated fires only when the user picks an entry, so selecting an index in refresh() does
    // not come back as an edit. A word that does not convert to a source is ignored.
    connect(source_, &QComboBox::activated, model_, [this](int index) {
        if (const auto source = Components::Schemas::fromRaw<TalkAiSettingsModel::Source>(
                source_->itemData(index).toString()))
            model_->setSource(*source);
    });
    connect(provider_, &QComboBox::activated, model_, [this](int index) {
        if (const auto provider = Components::Schemas::fromRaw<TalkAiSettingsModel::Provider>(
                provider_->itemData(index).toString()))
            model_->setProvider(*provider);
    });
    // The "Default" row carries an empty text, so picking it stores an empty model.
    connect(textModel_, &QComboBox::activated, model_,
            [this](int index) { model_->setModel(textModel_->itemData(index).toString()); });
    connect(speechModel_, &QComboBox::activated, model_,
            [this](int index) { model_->setSpeechModel(speechModel_->itemData(index).toString()); });
    connect(folder_, &QLineEdit::textEdited, model_, &TalkAiSettingsModel::setFolderId);
    connect(key_, &QLineEdit::textEdited, model_, &TalkAiSettingsModel::setKey);
    // Unlike the signals used above, toggled also fires when code changes the switch, which is why
    // refresh() blocks both switches while it sets them.
    connect(clearKey_, &QCheckBox::toggled, model_, &TalkAiSettingsModel::setClearKey);
    connect(consent_, &QCheckBox::toggled, model_, &TalkAiSettingsModel::setConsent);
    bindLimit(
        perUser_, model_, [this] { return model_->value().perUserDay; },
        [this](qint64 limit) { model_->setPerUserDay(limit); });
    bindLimit(
        perChat_, model_, [this] { return model_->value().perChatDay; },
        [this](qint64 limit) { model_->setPerChatDay(limit); });
    return body_;
}

// Runs after every change in the model, including those caused by typing in this very form. It
// reads from the model only and must stay repeatable: a second run with the same model changes
// nothing.
void TalkAiSettingsSheet::refresh()
{
    const TalkAiSettingsModel& model = *model_;
    const TalkAiSettings& value = model.value();
    // Disabling the container locks every field at once, so what is shown cannot drift from the
    // request being sent.
    body_->setEnabled(!model.busy());
    {
        const QSignalBlocker blocker(source_);
        // A saved "platform" has no row: the picker then shows no choice.
        source_->setCurrentIndex(source_->findData(Components::Schemas::toRaw(value.source)));
    }
    {
        const QSignalBlocker blocker(provider_);
        provider_->setCurrentIndex(provider_->findData(Components::Schemas::toRaw(value.provider)));
    }
    // Refilled each time, because the offered models depend on the chosen provider. The flag picks
    // text models for the first box and speech models for the second.
    TalkAiModelPicker::fill(textModel_, model.modelRows(false), value.model);
    TalkAiModelPicker::fill(speechModel_, model.modelRows(true), value.speechModel);
    // Hiding the form row takes the label along with the field. Source shared shows provider,
    // models and consent; source key shows these plus folder and key; off, default and personal
    // hide both groups. The limits stay visible for every source.
    for (QWidget* field : {static_cast<QWidget*>(provider_), static_cast<QWidget*>(textModel_),
                           static_cast<QWidget*>(speechModel_)})
        rows_->setRowVisible(field, model.providerSource());
    for (QWidget* field : {static_cast<QWidget*>(folder_), static_cast<QWidget*>(key_), static_cast<QWidget*>(clearKey_)})
        rows_->setRowVisible(field, model.keySource());
    // After a keystroke the model already holds this text. Setting it again would throw the cursor
    // to the end, so typing in the middle of an identifier would break.
    if (folder_->text() != value.folderId)
        folder_->setText(value.folderId);
    // The texts differ when the model has emptied its key after a successful save; the field is
    // then emptied too.
    if (key_->text() != model.key())
        key_->setText(model.key());
    // What is being typed stays as typed until the field is left.
    for (const auto& [field, limit] : {std::pair{perUser_, value.perUserDay}, std::pair{perChat_, value.perChatDay}})
        if (!field->hasFocus())
            showLimit(field, limit);
    {
        // setChecked would emit toggled into the model's setters; the blockers keep this copy
        // one-way and last until the end of the block.
        const QSignalBlocker blockKey(clearKey_);
        const QSignalBlocker blockConsent(consent_);
        clearKey_->setChecked(model.clearKey());
        consent_->setChecked(model.consent());
    }
    consentRow_->setVisible(model.providerSource());
    failed_->setVisible(model.failed());
    // Giving or withdrawing consent emits changed(), so the button follows the switch at once when
    // the source needs consent.
    save_->setEnabled(model.saveEnabled());
}
