#include "DozudOru/aisettings/AiSettingsPage.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Common.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

AiSettingsPage::AiSettingsPage(const QString& name, const QString& title, QWidget* content, std::function<void()> back,
                               QWidget* parent)
    : QWidget(parent), content_(content)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(int(Theme::Space::s), int(Theme::Space::xs), int(Theme::Space::s), 0);
    QPushButton* backButton = AiSettingsWidgets::button(name + QStringLiteral(".back"), L10n::Common::back(),
                                                        std::move(back));
    backButton->setIcon(SymbolTable::icon(QStringLiteral("chevron.backward"), Theme::primary()));
    backButton->setShortcut(QKeySequence::Back);
    bar->addWidget(backButton);
    QLabel* heading = AiSettingsWidgets::text(name + QStringLiteral(".title"), title, TypeScale::Style::headline,
                                              Theme::text());
    heading->setAlignment(Qt::AlignCenter);
    bar->addWidget(heading, 1);
    // Balances the back button so that the title stays centred.
    bar->addSpacing(backButton->sizeHint().width());
    layout->addLayout(bar);
    layout->addWidget(content, 1);
}
