/*
 * Builds one pressable settings row out of a plain push button with a layout of its own inside it.
 * The constructor assembles the tile, title, hidden detail label and optional chevron, then fixes
 * the minimum height and wires the click. The detail starts out empty, and setDetail later fills,
 * restyles or hides that same label, so it may be called again whenever the value changes.
 */
#include "DozudOru/settings/SettingsRow.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/RoundedFill.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace settings_row {

constexpr int tileSide = 30;
constexpr double tileRadius = 9;

QLabel* glyph(const QString& symbol, const DynamicColor& colour, int side, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(SymbolTable::icon(symbol, colour).pixmap(side, side));
    // Clicks and hovering pass through to the button beneath, so the symbol is no dead spot in the
    // row.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace settings_row

SettingsRow::SettingsRow(const QString& name, const QString& title, const QString& symbol, bool leads,
                         std::function<void()> pressed, QWidget* parent)
    : QPushButton(parent), detail_(new QLabel(this))
{
    setObjectName(name);
    setAccessibleName(title);
    setFlat(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::s), int(Theme::Space::xs), int(Theme::Space::s), int(Theme::Space::xs));
    layout->setSpacing(int(Theme::Space::m));

    auto* tile = new RoundedFill(Theme::surface2(), settings_row::tileRadius, this);
    tile->setFixedSize(settings_row::tileSide, settings_row::tileSide);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(settings_row::glyph(symbol, Theme::primary(), TypeScale::size(TypeScale::Style::subheadline) + 2,
                                              tile),
                          0, Qt::AlignCenter);
    layout->addWidget(tile);

    QLabel* label = ThemedText::label(title, TypeScale::Style::body, Theme::text());
    label->setObjectName(name + QStringLiteral(".title"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);

    detail_->setObjectName(name + QStringLiteral(".detail"));
    detail_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A hidden widget takes no room in the layout, so a row without a detail keeps its title right
    // up to the trailing edge.
    detail_->hide();
    layout->addWidget(detail_);
    if (leads)
        layout->addWidget(settings_row::glyph(QStringLiteral("chevron.right"), Theme::textMuted(),
                                              TypeScale::size(TypeScale::Style::footnote), this));
    // A push button's own size hint comes from its text and icon, both unset here, and ignores the
    // child layout. Without this minimum the row could shrink below its tile and title.
    setMinimumHeight(std::max(NativeLayout::rowMinHeight, layout->sizeHint().height()));
    connect(this, &QPushButton::clicked, this, [pressed = std::move(pressed)] {
        if (pressed)
            pressed();
    });
}

// Font and colour are set on each call, so a row that once showed an accent goes back to muted
// when called without it. Empty text hides the label.
void SettingsRow::setDetail(const QString& detail, bool accent)
{
    detail_->setText(detail);
    detail_->setVisible(!detail.isEmpty());
    if (accent)
        ThemedText::apply(detail_, TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold), Theme::warning());
    else
        ThemedText::apply(detail_, TypeScale::Style::subheadline, Theme::textMuted());
}
