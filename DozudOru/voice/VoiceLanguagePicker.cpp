/*
 * Offers the speech languages available on the device and keeps the chosen identifier in the user
 * defaults. The menu is rebuilt from the stored value each time the widget is shown and after each
 * changed choice, so the setting, not the menu, is the source of truth. The callback runs only
 * when the stored value really changes.
 */
#include "DozudOru/voice/VoiceLanguagePicker.h"

#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/voice/VoicePermission.h"
#include "design-system/Theme.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QSettings>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace voice_language_picker {

// The name the interface language gives a locale, else its identifier.
QString displayName(const QString& identifier)
{
    // A locale without a known name still gets a readable row.
    return L10n::Formatter().localeName(identifier).value_or(identifier);
}

QString stored()
{
    return UserDefaults::standard().value(QLatin1String(VoicePermission::localeKey)).toString();
}

}  // namespace voice_language_picker

VoiceLanguagePicker::VoiceLanguagePicker(std::function<void()> onChange, QWidget* parent)
    : QWidget(parent), onChange_(std::move(onChange)), menu_(new QComboBox(this))
{
    setObjectName(QStringLiteral("voice.languagePicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs) / 2);
    auto* title = new QLabel(L10n::Voice::Permission::language(), this);
    ThemedText::apply(title, TypeScale::Style::body, Theme::text());
    title->setAlignment(Qt::AlignHCenter);
    menu_->setObjectName(QStringLiteral("voice.languageMenu"));
    menu_->setAccessibleName(L10n::Voice::Permission::language());
    auto* hint = new QLabel(L10n::Voice::Permission::languageHint(), this);
    hint->setObjectName(QStringLiteral("voice.languageHint"));
    ThemedText::apply(hint, TypeScale::Style::caption, Theme::textMuted());
    hint->setAlignment(Qt::AlignHCenter);
    hint->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(menu_, 0, Qt::AlignHCenter);
    column->addWidget(hint);
    connect(menu_, &QComboBox::activated, this, &VoiceLanguagePicker::picked);
    // Starts with no locales; the device's list is asked for when the widget is shown.
    fill({});
}

void VoiceLanguagePicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fill(VoicePermission::onDeviceLocales());
}

void VoiceLanguagePicker::fill(const QStringList& locales)
{
    filling_ = true;
    const QString current = voice_language_picker::stored();
    menu_->clear();
    menu_->addItem(L10n::Settings::languageSystem(), QString());
    // A stored language that the device does not offer at the moment is still listed, so the menu
    // shows the real setting. It sits at row 1, right after the system row, and is disabled so
    // that it cannot be picked again.
    if (!current.isEmpty() && !locales.contains(current)) {
        menu_->addItem(voice_language_picker::displayName(current), current);
        if (auto* items = qobject_cast<QStandardItemModel*>(menu_->model()))
            items->item(1)->setEnabled(false);
    }
    for (const QString& identifier : locales)
        menu_->addItem(voice_language_picker::displayName(identifier), identifier);
    // findData gives -1 when nothing matches, which becomes row 0, the system language.
    menu_->setCurrentIndex(std::max(0, menu_->findData(current)));
    filling_ = false;
}

void VoiceLanguagePicker::picked(int index)
{
    if (filling_)
        return;
    // Read before the refill below, which clears the rows and makes the index meaningless.
    const QString value = menu_->itemData(index).toString();
    const QString before = voice_language_picker::stored();
    // "System" is stored as an empty text, not removed.
    UserDefaults::standard().setValue(QLatin1String(VoicePermission::localeKey), value);
    if (value == before)
        return;
    // Drops the disabled row once another language has replaced the unavailable one.
    fill(VoicePermission::onDeviceLocales());
    if (onChange_)
        onChange_();
}
