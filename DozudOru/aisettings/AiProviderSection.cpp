/*
 * Shows one provider's stored key and lets the user save, replace or remove it. The constructor
 * builds the rows, and refresh() sets their texts and visibility from the model and the flags
 * isSaving_ and isSaved_. It runs on each edit of the key field, on the model's changed signal and
 * around a save. Saving runs in a coroutine that may outlive the section, while removal goes
 * through a question box first.
 */
#include "DozudOru/aisettings/AiProviderSection.h"

#include "DozudOru/aisettings/AiKeysModel.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/assistant/model/AiNames.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Theme.h"
#include "l10n/generated/AiKeys.h"
#include "l10n/generated/Common.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace ai_provider_section {

using Style = TypeScale::Style;

// The placeholder is also the accessible name, as the field has no label of its own. It is created
// without a parent; the layout it is added to gives it one.
QLineEdit* field(const QString& name, const QString& placeholder)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    // No completion, correction or prediction: keys and folders go as typed.
    field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    NativeLayout::textFieldStyle(field);
    return field;
}

// The problems without a text of their own end in the general error. There is no default label, so
// a compiler can warn when a new enumerator is not handled.
QString problemText(AiKeysModel::Problem problem)
{
    switch (problem) {
    case AiKeysModel::Problem::invalidKey:
        return L10n::AiKeys::Problems::invalidKey();
    case AiKeysModel::Problem::folderRequired:
        return L10n::AiKeys::Problems::folderRequired();
    case AiKeysModel::Problem::unreachable:
        return L10n::AiKeys::Problems::unreachable();
    case AiKeysModel::Problem::notAllowed:
        return L10n::AiKeys::Problems::notAllowed();
    case AiKeysModel::Problem::other:
        break;
    }
    return L10n::Common::error();
}

}  // namespace ai_provider_section

using namespace ai_provider_section;

AiProviderSection::AiProviderSection(AiKeysModel& model, AiConfig::Provider provider, QWidget* parent)
    : QWidget(parent), model_(model), provider_(std::move(provider))
{
    // Read from provider_, because the parameter has been moved from. The id in the prefix keeps
    // the object names of different providers apart.
    const QString name = QStringLiteral("aiKeys.provider.") + provider_.id;
    setObjectName(name);
    // A provider that does not say counts as needing no folder.
    const bool needsFolder = provider_.needsFolder.value_or(false);
    QWidget* box = AiSettingsWidgets::section(name + QStringLiteral(".section"), AiNames::provider(provider_.id),
                                              needsFolder ? L10n::AiKeys::folderHint() : L10n::AiKeys::hint());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);

    // Groups the three labels about a stored key, so refresh() can hide them together.
    stored_ = new QWidget;
    auto* storedRows = new QVBoxLayout(stored_);
    storedRows->setContentsMargins(0, 0, 0, 0);
    hint_ = AiSettingsWidgets::text(name + QStringLiteral(".hint"), QString(), Style::body, Theme::text());
    folder_ = AiSettingsWidgets::text(name + QStringLiteral(".folder"), QString(), Style::body, Theme::text());
    broken_ = AiSettingsWidgets::text(name + QStringLiteral(".broken"), L10n::AiKeys::broken(), Style::footnote,
                                      Theme::danger());
    for (QLabel* label : {hint_, folder_, broken_})
        storedRows->addWidget(label);
    rows->addWidget(stored_);
    // Other providers get no folder field, which is why saveKey() tests the pointer before reading
    // it.
    if (needsFolder) {
        folderField_ = field(name + QStringLiteral(".folderField"), L10n::AiKeys::folderField());
        rows->addWidget(folderField_);
    }
    key_ = field(name + QStringLiteral(".key"), L10n::AiKeys::keyField());
    key_->setEchoMode(QLineEdit::Password);
    rows->addWidget(key_);
    save_ = AiSettingsWidgets::borderlessButton(name + QStringLiteral(".save"), L10n::AiKeys::save(),
                                                [this] { saveKey(); });
    rows->addWidget(save_, 0, Qt::AlignLeft);
    remove_ = AiSettingsWidgets::destructiveButton(name + QStringLiteral(".remove"), L10n::AiKeys::remove(),
                                                   [this] { askRemove(); });
    rows->addWidget(remove_, 0, Qt::AlignLeft);
    saved_ = AiSettingsWidgets::text(name + QStringLiteral(".saved"), L10n::AiKeys::saved(), Style::footnote,
                                     Theme::textMuted());
    problem_ = AiSettingsWidgets::text(name + QStringLiteral(".problem"), QString(), Style::footnote, Theme::danger());
    rows->addWidget(saved_);
    rows->addWidget(problem_);
    // Lets the save button follow the typing: it is enabled with the first character that is not a
    // space.
    connect(key_, &QLineEdit::textChanged, this, &AiProviderSection::refresh);
    connect(&model_, &AiKeysModel::changed, this, &AiProviderSection::refresh);
    // Sets the first state; until then the texts of hint, folder and problem are empty.
    refresh();
}

void AiProviderSection::refresh()
{
    // Empty when the model has no key for this provider; the labels in stored_ then keep their old
    // texts, unseen.
    const std::optional<AiKey> stored = model_.key(provider_.id);
    stored_->setVisible(stored.has_value());
    if (stored) {
        hint_->setText(L10n::AiKeys::added() + QStringLiteral(": ") + stored->hint);
        folder_->setText(L10n::AiKeys::folder() + QStringLiteral(": ") + stored->folderId.value_or(QString()));
        folder_->setVisible(stored->folderId.has_value());
        // Any state other than "ok" counts as broken, including ones this code does not know.
        broken_->setVisible(stored->state != QLatin1String("ok"));
    }
    save_->setText(stored ? L10n::AiKeys::replace() : L10n::AiKeys::save());
    // A key of spaces only counts as empty, and a running save blocks a second one.
    save_->setEnabled(!isSaving_ && !key_->text().trimmed().isEmpty());
    remove_->setVisible(stored.has_value());
    saved_->setVisible(isSaved_);
    // The text is changed only while there is a problem; otherwise the label is just hidden.
    problem_->setVisible(model_.problem().has_value());
    if (model_.problem())
        problem_->setText(problemText(*model_.problem()));
}

// Sets the flags and refreshes before the coroutine starts, so the button is already disabled and
// the last outcome gone while the save runs.
void AiProviderSection::saveKey()
{
    isSaving_ = true;
    isSaved_ = false;
    model_.clearProblem();
    refresh();
    const QPointer<AiProviderSection> self(this);
    // Empty for a provider without the field and for spaces only; the call below turns both into
    // nullopt.
    const QString folder = folderField_ ? folderField_->text().trimmed() : QString();
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine's frame. Captures would live in the temporary lambda object, which is
    // gone at the end of this statement while the coroutine may still be waiting.
    [](QPointer<AiProviderSection> self, AiKeysModel* model, QString provider, QString key,
       std::optional<QString> folder) -> QCoro::Task<> {
        // Made before the wait: afterwards the plain pointer could not tell whether the model
        // still exists.
        const QPointer<AiKeysModel> held(model);
        const bool saved = co_await model->saveKey(std::move(provider), std::move(key), std::move(folder));
        // Both are needed: refresh() is called on the section and reads the model through its
        // reference.
        if (!self || !held)
            co_return;
        self->isSaving_ = false;
        // A success stays noted until the next saveKey() resets it.
        self->isSaved_ = saved;
        // Only a saved key is cleared; after a failure the typed one stays for another try.
        // Clearing triggers a refresh through textChanged, but a failed save needs the call below.
        if (saved)
            self->key_->clear();
        self->refresh();
    }(self, &model_, provider_.id, key_->text().trimmed(), folder.isEmpty() ? std::nullopt : std::optional(folder));
}

// The open question is found by its object name among the direct children, so no member has to be
// kept in step with the box's life.
QMessageBox* AiProviderSection::removeQuestion() const
{
    return findChild<QMessageBox*>(QStringLiteral("aiKeys.removeQuestion"), Qt::FindDirectChildrenOnly);
}

void AiProviderSection::askRemove()
{
    // One question at a time: another press while it is open does nothing.
    if (removeQuestion())
        return;
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("aiKeys.removeQuestion"));
    // Deleting the closed box also ends the match in removeQuestion(), so the question can be
    // asked again.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(L10n::AiKeys::removeConfirm(AiNames::provider(provider_.id)));
    QPushButton* remove = box->addButton(L10n::AiKeys::remove(), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("aiKeys.remove.confirm"));
    QPushButton* keep = box->addButton(QMessageBox::Cancel);
    keep->setObjectName(QStringLiteral("aiKeys.remove.cancel"));
    // The Return key keeps the key; removing it takes a deliberate choice.
    box->setDefaultButton(keep);
    // The connection below is tied to the section and not to the model, so the model is held
    // weakly and tested on the click.
    const QPointer<AiKeysModel> model(&model_);
    connect(remove, &QPushButton::clicked, this, [model, provider = provider_.id] {
        if (model)
            model->removeKey(provider);
    });
    // open() returns at once, without a nested event loop; the answer arrives through the click
    // handler above. Cancel needs no handler, since closing the box is all it does.
    box->open();
}
