#include "DozudOru/talk/TalkCallPill.h"

#include "DozudOru/talk/TalkCalls.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QPainter>

namespace talk_call_pill {
constexpr int height = 40;
constexpr int glyph = 18;
constexpr int padding = 16;
}  // namespace talk_call_pill

TalkCallPill::TalkCallPill(QWidget* parent, TalkCalls* calls) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("talk.callPill"));
    setText(L10n::Talk::Call::open());
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    TalkCalls* controller = calls ? calls : &TalkCalls::shared();
    connect(this, &QAbstractButton::clicked, controller, [controller] { controller->setMinimized(false); });
}

QSize TalkCallPill::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {talk_call_pill::padding * 2 + talk_call_pill::glyph + int(Theme::Space::s) + textWidth,
            talk_call_pill::height};
}

void TalkCallPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isDown() ? 0.85 : 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::success().current());
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const QColor ink = Theme::primaryForeground().current();
    const QRectF glyph(talk_call_pill::padding, (height() - talk_call_pill::glyph) / 2.0, talk_call_pill::glyph,
                       talk_call_pill::glyph);
    SymbolTable::paint(painter, glyph, u"phone.fill", ink);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(QRectF(glyph.right() + Theme::Space::s, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}
