/*
 * Builds the alert's widgets once and then copies the alert's state into them. Clicks go straight
 * to NotSavedAlert, which changes itself and emits changed(); refresh() answers that signal and is
 * the one place where the message, the copy button and the default button are set. The view keeps
 * no copy of the state, and it does not close itself.
 */
#include "DozudOru/today/NotSavedAlertView.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/today/NotSavedAlert.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Sync.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

NotSavedAlertView::NotSavedAlertView(NotSavedAlert& alert, QWidget* parent) : QWidget(parent), alert_(alert)
{
    setObjectName(QStringLiteral("notSaved"));
    // The sheet that holds the alert is named by it, for screen readers.
    setWindowTitle(L10n::Sync::notSaved());
    auto* layout = new QVBoxLayout(this);
    const int pad = int(Theme::Space::xl);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::m));

    auto* title = new QLabel(L10n::Sync::notSaved(), this);
    title->setObjectName(QStringLiteral("notSaved.title"));
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::headline), Theme::text());
    layout->addWidget(title);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("notSaved.message"));
    message_->setWordWrap(true);
    ThemedText::apply(message_, TypeScale::font(TypeScale::Style::body), Theme::textMuted());
    layout->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::s));
    buttons->addStretch(1);
    copy_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Sync::copyUnsaved(), this);
    copy_->setObjectName(QStringLiteral("notSaved.copy"));
    connect(copy_, &QPushButton::clicked, &alert_, &NotSavedAlert::copyUnsaved);
    buttons->addWidget(copy_);
    gotIt_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Common::gotIt(), this);
    gotIt_->setObjectName(QStringLiteral("notSaved.gotIt"));
    // The shortcut clicks the button, so Escape also ends in dismiss(), which drops the unsaved
    // text without copying it.
    gotIt_->setShortcut(QKeySequence::Cancel);
    connect(gotIt_, &QPushButton::clicked, &alert_, &NotSavedAlert::dismiss);
    buttons->addWidget(gotIt_);
    layout->addLayout(buttons);

    connect(&alert_, &NotSavedAlert::changed, this, &NotSavedAlertView::refresh);
    // The signal tells only of later changes, so the state the alert already has is read here.
    refresh();
}

void NotSavedAlertView::refresh()
{
    message_->setText(alert_.message());
    // Once the alert has closed, the text is gone: the copy button hides and "Got it" becomes the
    // default again.
    const bool copies = alert_.unsavedText().has_value();
    copy_->setVisible(copies);
    // The cancel button takes Return only when it stands alone.
    (copies ? gotIt_ : copy_)->setDefault(false);
    (copies ? copy_ : gotIt_)->setDefault(true);
}
