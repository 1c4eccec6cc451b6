#include "DozudOru/assistant/view/VovuvadoWakeCard.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

VovuvadoWakeCard::VovuvadoWakeCard(Options options, QWidget* parent)
    : QFrame(parent), settings_(new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Assistant::setup(), this))
{
    setObjectName(QStringLiteral("assistant.wake"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    if (options.showsTitle) {
        auto* title = new QLabel(L10n::Ai::Start::title(), this);
        ThemedText::apply(title, TypeScale::Style::headline, Theme::text());
        layout->addWidget(title);
    }
    if (options.loadingCatalog) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(Theme::Space::s));
        row->addWidget(new ProgressSpinner(16, this));
        auto* checking = new QLabel(L10n::Ai::Start::checking(), this);
        ThemedText::apply(checking, TypeScale::Style::body, Theme::textMuted());
        row->addWidget(checking, 1);
        layout->addLayout(row);
    } else {
        auto* none = new QLabel(L10n::Ai::Start::noLocal(), this);
        none->setWordWrap(true);
        ThemedText::apply(none, TypeScale::Style::body, Theme::textMuted());
        layout->addWidget(none);
    }
    settings_->setObjectName(QStringLiteral("assistant.wake.settings"));
    connect(settings_, &ZazorButton::clicked, this, [open = options.openSettings] {
        if (open)
            open();
    });
    layout->addWidget(settings_, 0, Qt::AlignLeft);
    if (options.allowsCloud && options.openAccount) {
        account_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Ai::Start::signIn(), this);
        account_->setObjectName(QStringLiteral("assistant.wake.account"));
        connect(account_, &ZazorButton::clicked, this, [open = *options.openAccount] { open(); });
        layout->addWidget(account_, 0, Qt::AlignLeft);
    }
}
