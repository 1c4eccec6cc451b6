/*
 * Lays a brush symbol and, unless symbolOnly is set, a text label inside one RoomBarButton that
 * fills the rounded surface. The constructor builds the row once, passes the inner button's click
 * on as its own signal and ends with retranslate, which a language change runs again. After
 * construction only the words change, and the size that follows from them.
 */
#include "DozudOru/world/room/RoomFurnishButton.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/room/RoomBarButton.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Room.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace room_furnish_button {

constexpr int side = 40;
constexpr int padX = 12;
constexpr int padY = 7;

} // namespace room_furnish_button

RoomFurnishButton::RoomFurnishButton(bool symbolOnly, QWidget* parent)
    : RoundedFill(Theme::surface(), 0, parent), button_(new RoomBarButton(QStringLiteral("room.furnish"), this))
{
    using namespace room_furnish_button;
    setObjectName(QStringLiteral("room.furnishBar"));
    setOutline(Theme::border());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button_);
    const QFont font = TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
    const char32_t codepoint = SymbolTable::codepoint(u"paintbrush.pointed");
    // The code point is a single value with no terminator behind it, so the length of 1 has to be
    // given.
    auto* symbol = new QLabel(QString::fromUcs4(&codepoint, 1), button_);
    QFont glyph = SymbolTable::font(TypeScale::size(TypeScale::Style::subheadline));
    glyph.setWeight(QFont::DemiBold);
    ThemedText::apply(symbol, glyph, Theme::text());
    symbol->setAlignment(Qt::AlignCenter);
    // Lets hover and presses over the symbol reach the button beneath it; the text label below
    // needs the same.
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    button_->row()->setSpacing(int(Theme::Space::xs));
    button_->row()->addWidget(symbol);
    if (symbolOnly) {
        button_->row()->setContentsMargins(0, 0, 0, 0);
        button_->setFixedSize(side, side);
    } else {
        button_->row()->setContentsMargins(padX, padY, padX, padY);
        text_ = new QLabel(button_);
        ThemedText::apply(text_, font, Theme::text());
        text_->setAttribute(Qt::WA_TransparentForMouseEvents);
        button_->row()->addWidget(text_);
    }
    connect(button_, &QAbstractButton::clicked, this, &RoomFurnishButton::clicked);
    retranslate();
}

void RoomFurnishButton::retranslate()
{
    button_->setAccessibleName(L10n::Room::Editor::open());
    button_->setToolTip(L10n::Room::Editor::open());
    // Null in the symbol-only form, where the tooltip and accessible name alone carry the words.
    if (text_)
        text_->setText(L10n::Room::Editor::open());
    // A translation can be wider or narrower than the last one, so the widget takes its new size
    // hint.
    adjustSize();
}

void RoomFurnishButton::changeEvent(QEvent* event)
{
    RoundedFill::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
