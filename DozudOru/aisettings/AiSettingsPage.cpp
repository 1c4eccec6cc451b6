/*
 * Frames a piece of content as a page with a title row, and keeps the title centred by padding the
 * narrower end of the row. The content may offer a widget for the far end; the page asks for it
 * once, while it is being built.
 */
#include "DozudOru/aisettings/AiSettingsPage.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Common.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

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
    // Set after the text on purpose: changing a button's text replaces its shortcut.
    backButton->setIcon(SymbolTable::icon(QStringLiteral("chevron.backward"), Theme::primary()));
    backButton->setShortcut(QKeySequence::Back);
    bar->addWidget(backButton);
    QLabel* heading = AiSettingsWidgets::text(name + QStringLiteral(".title"), title, TypeScale::Style::headline,
                                              Theme::text());
    heading->setAlignment(Qt::AlignCenter);
    // A cross-cast, as Trailing is not a QWidget; content that does not implement it gives null
    // and the row has no trailing item.
    auto* trailing = dynamic_cast<Trailing*>(content);
    QWidget* item = trailing ? trailing->trailingItem() : nullptr;
    // The two ends are as wide as each other, so that the title stays centred.
    const int backWidth = backButton->sizeHint().width();
    const int itemWidth = item ? item->sizeHint().width() : 0;
    // With Back 80 wide and an item of 120, the end is 120: 40 is added after Back and 0 before
    // the item. Without an item Back's 80 is repeated on the right.
    const int end = std::max(backWidth, itemWidth);
    bar->addSpacing(end - backWidth);
    bar->addWidget(heading, 1);
    bar->addSpacing(end - itemWidth);
    if (item)
        bar->addWidget(item);
    layout->addLayout(bar);
    layout->addWidget(content, 1);
}
