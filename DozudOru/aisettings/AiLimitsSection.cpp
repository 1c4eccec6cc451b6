/*
 * Shows the requests used today and this month beside their limits, and lets the user change the
 * limits. refresh runs on every edit and every change of the model; it updates the figures, fills
 * the fields once and enables saving while both texts parse. save sends the parsed numbers through
 * the model and shows the saved note if that worked.
 */
#include "DozudOru/aisettings/AiLimitsSection.h"

#include "DozudOru/aisettings/AiKeysModel.h"
#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Theme.h"
#include "l10n/generated/AiKeys.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace ai_limits_section {

QLineEdit* limitField(const QString& name, const QString& title)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setAccessibleName(title);
    // A hint for on-screen keyboards only; it filters nothing, so wholeNumber still checks the
    // text.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    NativeLayout::textFieldStyle(field);
    return field;
}

}  // namespace ai_limits_section

using namespace ai_limits_section;

// Accepts plain digits with an optional sign and nothing around them: "250" gives 250 and "-5"
// gives -5, while an empty text, "1 000" and "2.5" give null.
std::optional<qint64> AiLimitsSection::wholeNumber(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    // The pattern sets no length, so a number too large for 64 bits gets this far;
    // 9223372036854775808 is one too many and gives null.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

AiLimitsSection::AiLimitsSection(AiKeysModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("aiKeys.limits"));
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiKeys.limits.section"), L10n::AiKeys::usageTitle(),
                                              L10n::AiKeys::usageHint());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    today_ = AiSettingsWidgets::text(QStringLiteral("aiKeys.today"), QString(), TypeScale::Style::body, Theme::text());
    month_ = AiSettingsWidgets::text(QStringLiteral("aiKeys.month"), QString(), TypeScale::Style::body, Theme::text());
    perDay_ = limitField(QStringLiteral("aiKeys.perDay"), L10n::AiKeys::perDay());
    perMonth_ = limitField(QStringLiteral("aiKeys.perMonth"), L10n::AiKeys::perMonth());
    form->addRow(L10n::AiKeys::today(), today_);
    form->addRow(L10n::AiKeys::month(), month_);
    form->addRow(L10n::AiKeys::perDay(), perDay_);
    form->addRow(L10n::AiKeys::perMonth(), perMonth_);
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    rows->addLayout(form);
    save_ = AiSettingsWidgets::borderlessButton(QStringLiteral("aiKeys.saveLimits"), L10n::AiKeys::saveLimits(),
                                                [this] { save(); });
    rows->addWidget(save_, 0, Qt::AlignLeft);
    saved_ = AiSettingsWidgets::text(QStringLiteral("aiKeys.limits.saved"), L10n::AiKeys::saved(),
                                     TypeScale::Style::footnote, Theme::textMuted());
    rows->addWidget(saved_);
    // Connected before the first refresh, so filling the fields there already counts as an edit
    // and runs refresh again.
    for (QLineEdit* field : {perDay_, perMonth_})
        connect(field, &QLineEdit::textChanged, this, &AiLimitsSection::refresh);
    connect(&model_, &AiKeysModel::changed, this, &AiLimitsSection::refresh);
    refresh();
}

void AiLimitsSection::refresh()
{
    const std::optional<AiUsage>& usage = model_.usage();
    // Without usage the last figures stay in the labels.
    if (usage) {
        today_->setText(AiSettingsRules::usage(usage->today.requests, usage->limits.perDay));
        month_->setText(AiSettingsRules::usage(usage->month.requests, usage->limits.perMonth));
        // The fields open with the stored limits, once: what the user types
        // (an empty field too) is left alone.
        if (!filled_) {
            // Set before the fields are filled: setText emits textChanged, which enters refresh
            // again, and that inner run must not fill them too.
            filled_ = true;
            if (perDay_->text().isEmpty())
                perDay_->setText(AiSettingsRules::count(usage->limits.perDay));
            if (perMonth_->text().isEmpty())
                perMonth_->setText(AiSettingsRules::count(usage->limits.perMonth));
        }
    }
    // Tests whether a number was read, not its value, so 0 is accepted as well.
    save_->setEnabled(wholeNumber(perDay_->text()) && wholeNumber(perMonth_->text()));
    saved_->setVisible(isSaved_);
}

void AiLimitsSection::save()
{
    const std::optional<qint64> perDay = wholeNumber(perDay_->text());
    const std::optional<qint64> perMonth = wholeNumber(perMonth_->text());
    // The values are checked here too, so the call does not depend on the button's state.
    if (!perDay || !perMonth)
        return;
    // Takes down the note of an earlier save while the new one is under way.
    isSaved_ = false;
    refresh();
    // The lambda captures nothing on purpose: it is a temporary that is gone after the first wait,
    // and captures would go with it. Parameters are copied into the coroutine and last until it
    // ends.
    [](QPointer<AiLimitsSection> self, AiKeysModel* model, qint64 day, qint64 month) -> QCoro::Task<> {
        const QPointer<AiKeysModel> held(model);
        const bool saved = co_await model->saveLimits(day, month);
        // The section may be dropped during the save, for instance when usage cannot be read
        // again. The model is tested too, because refresh reads from it.
        if (!self || !held)
            co_return;
        // A failed save leaves this false, so the note stays hidden.
        self->isSaved_ = saved;
        self->refresh();
    }(QPointer<AiLimitsSection>(this), &model_, *perDay, *perMonth);
}
