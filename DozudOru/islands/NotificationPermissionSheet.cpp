/*
 * Builds the sheet that explains the notifications and carries out the two decisions. The
 * constructor stacks the tile, the texts, the card of three rows, the privacy line and the
 * buttons. Either button runs its action first and closes the sheet through dismiss_ afterwards.
 * Turning notifications on is a coroutine, so the sheet may be deleted while it waits, and
 * enable() is written to survive that.
 */
#include "DozudOru/islands/NotificationPermissionSheet.h"

#include "DozudOru/islands/MascotTile.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Hairline.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorCard.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Islands.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace notification_permission_sheet {

constexpr int badgeSide = 80;
constexpr qreal badgeRadius = 22;
constexpr QSizeF mascot{48, 44};
constexpr int symbolWidth = 28;

// The label has no parent yet; adding it to a layout that belongs to a widget gives it one, which
// then deletes it.
QLabel* wrapping(const QString& text, TypeScale::Style style, const DynamicColor& color, QFont::Weight weight)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // Shows the text as it is: with automatic detection, something that looks like a tag would be
    // taken as rich text.
    label->setTextFormat(Qt::PlainText);
    ThemedText::apply(label, TypeScale::font(style, weight), color);
    return label;
}

QLabel* symbol(const QString& name, int size, const DynamicColor& color)
{
    auto* label = new QLabel;
    // The colour is resolved here, at the moment the picture is made.
    label->setPixmap(SymbolTable::pixmap(name, size, color.current()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* row(const QString& symbolName, const QString& title, const QString& hint)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(int(Theme::Space::m));
    auto* icon = symbol(symbolName, TypeScale::size(TypeScale::Style::body) + 2, Theme::primary());
    // The same width for each symbol, so that the texts of the three rows start on one line
    // however wide the glyphs are.
    icon->setFixedWidth(symbolWidth);
    layout->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrapping(title, TypeScale::Style::subheadline, Theme::text(), QFont::DemiBold));
    texts->addWidget(wrapping(hint, TypeScale::Style::caption, Theme::textMuted(), QFont::Normal));
    // The texts take all the width the symbol leaves, and wrap within it.
    layout->addLayout(texts, 1);
    return widget;
}

} // namespace notification_permission_sheet

NotificationPermissionSheet::NotificationPermissionSheet(Enable onEnable, std::function<void()> onLater,
                                                         QWidget* parent)
    : QWidget(parent), onEnable_(std::move(onEnable)), onLater_(std::move(onLater)),
      dismiss_([this] { SheetHost::dismissSheet(this); })
{
    namespace n = notification_permission_sheet;
    setObjectName(QStringLiteral("islands.permission"));
    // A plain child widget does not paint its background by itself, and what lies beneath would
    // show through.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    const int padding = int(Theme::Space::xl);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(int(Theme::Space::l));

    layout->addWidget(new MascotTile(n::badgeSide, n::badgeRadius, n::mascot, MascotTile::Mark::bell), 0, Qt::AlignLeft);
    layout->addWidget(n::wrapping(L10n::Islands::Permission::title(), TypeScale::Style::title, Theme::text(), QFont::Bold));
    layout->addWidget(
        n::wrapping(L10n::Islands::Permission::subtitle(), TypeScale::Style::body, Theme::textMuted(), QFont::Normal));
    layout->addWidget(buildCard());

    auto* privacy = new QHBoxLayout;
    privacy->setSpacing(int(Theme::Space::s));
    // Aligned to the top so the lock stays beside the first line when the text wraps.
    privacy->addWidget(n::symbol(QStringLiteral("lock"), TypeScale::size(TypeScale::Style::footnote), Theme::textMuted()),
                       0, Qt::AlignTop);
    privacy->addWidget(n::wrapping(L10n::Islands::Permission::privacy(), TypeScale::Style::footnote, Theme::textMuted(),
                                   QFont::Normal),
                       1);
    layout->addLayout(privacy);

    enable_ = new ZazorButton(ZazorButtonStyle::Kind::dark, L10n::Islands::Permission::enable());
    enable_->setObjectName(QStringLiteral("islands.permission.enable"));
    // The returned task is dropped, which does not stop it: the coroutine runs within the click up
    // to its first wait and then goes on by itself.
    connect(enable_, &QPushButton::clicked, this, [this] { enable(); });
    layout->addWidget(enable_);
    later_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Islands::Permission::later());
    later_->setObjectName(QStringLiteral("islands.permission.later"));
    connect(later_, &QPushButton::clicked, this, [this] {
        // The action runs before the sheet closes, and an empty one is allowed: the button then
        // just closes the sheet.
        if (onLater_)
            onLater_();
        dismiss();
    });
    layout->addWidget(later_);
    // Takes up spare height, so the content stays together at the top of a tall sheet.
    layout->addStretch(1);
}

QWidget* NotificationPermissionSheet::buildCard()
{
    namespace n = notification_permission_sheet;
    auto* rows = new QWidget;
    auto* stack = new QVBoxLayout(rows);
    stack->setContentsMargins(0, 0, 0, 0);
    // No spacing here because each row brings its own margin of 10 above and below, which keeps
    // the hairlines midway between the texts.
    stack->setSpacing(0);
    stack->addWidget(n::row(QStringLiteral("sunrise"), L10n::Islands::Permission::morning(),
                            L10n::Islands::Permission::morningHint()));
    stack->addWidget(new Hairline);
    stack->addWidget(
        n::row(QStringLiteral("clock"), L10n::Islands::Permission::due(), L10n::Islands::Permission::dueHint()));
    stack->addWidget(new Hairline);
    stack->addWidget(n::row(QStringLiteral("person.2"), L10n::Islands::Permission::family(),
                            L10n::Islands::Permission::familyHint()));
    return zazorCard(rows);
}

QCoro::Task<> NotificationPermissionSheet::enable()
{
    // The sheet stays open and usable while the call runs; each press
    // awaits its own call and then closes the sheet, if it is still there.
    // The action is this frame's own copy: the sheet may go meanwhile.
    QPointer<NotificationPermissionSheet> self(this);
    // A coroutine lambda reads its captures from the function object that holds it, so the copy
    // must live until the wait is over. As a local of this coroutine, it does.
    const Enable enableNow = onEnable_;
    try {
        // Without an action there is nothing to wait for, and the sheet closes within the click.
        if (enableNow)
            co_await enableNow();
    } catch (const std::exception&) {
        // The presenter reports its own failures; the sheet closes anyway.
    }
    // With two presses under way, the first to finish closes the sheet; if that has deleted it,
    // the second finds null here and does nothing.
    if (self)
        self->dismiss();
}

void NotificationPermissionSheet::dismiss()
{
    // setDismiss() may have been given an empty function, and calling that would throw.
    if (dismiss_)
        dismiss_();
}
