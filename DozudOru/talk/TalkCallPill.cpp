/*
 * Draws a capsule-shaped button that brings a minimised call screen back, and keeps its red dot in
 * step with the call controller. A click only clears the controller's minimised flag. The
 * controller's change signal comes back here, where the recording state is compared with the
 * remembered one. That remembered flag drives both the preferred size and the painting, so the two
 * agree on whether there is a dot.
 */
#include "DozudOru/talk/TalkCallPill.h"

#include "DozudOru/calls/TalkCalls.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QPainter>

namespace talk_call_pill {
constexpr int height = 40;
constexpr int glyph = 18;
constexpr int padding = 16;
constexpr int dot = 8;

// The call's recording runs: the pill carries a red dot.
bool recording(const TalkCalls& calls)
{
    const auto& state = calls.recordingState();
    // Both the state and its recording may be missing; either gap counts as not recording.
    return state && state->recording &&
           state->recording->status == Components::Schemas::TalkRecording::StatusPayload::active;
}
}  // namespace talk_call_pill

TalkCallPill::TalkCallPill(QWidget* parent, TalkCalls* calls) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("talk.callPill"));
    setText(L10n::Talk::Call::open());
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    calls_ = calls ? calls : &TalkCalls::shared();
    TalkCalls* controller = calls_;
    // The controller is the context object of this connection, so the connection ends with it and
    // the lambda is not called on a destroyed controller.
    connect(this, &QAbstractButton::clicked, controller, [controller] { controller->setMinimized(false); });
    connect(controller, &TalkCalls::changed, this, [this] {
        const bool on = talk_call_pill::recording(*calls_);
        // The signal also fires for changes that leave the recording alone, such as minimising;
        // those need no new layout or repaint.
        if (on == recordingShown_)
            return;
        recordingShown_ = on;
        setAccessibleDescription(on ? L10n::Talk::Recording::Statuses::active() : QString());
        // The dot changes the width sizeHint asks for, so the layout has to be told as well as the
        // painter.
        updateGeometry();
        update();
    });
}

QSize TalkCallPill::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int dot = recordingShown_ ? int(Theme::Space::s) + talk_call_pill::dot : 0;
    // Without the dot the width is 16 * 2 + 18 = 50, plus one small space and the text; the dot
    // adds another small space and 8.
    return {talk_call_pill::padding * 2 + talk_call_pill::glyph + int(Theme::Space::s) + textWidth + dot,
            talk_call_pill::height};
}

void TalkCallPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isDown() ? 0.85 : 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::success().current());
    // Reached with the keyboard, the capsule draws itself further in,
    // inside the ring round its edge.
    const bool ring = FocusRing::shown(*this);
    const QRectF capsule = ring ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect());
    // Half the height as radius makes the ends full half circles: 20 at a height of 40.
    painter.drawRoundedRect(capsule, capsule.height() / 2.0, capsule.height() / 2.0);
    const QColor ink = Theme::primaryForeground().current();
    const QRectF glyph(talk_call_pill::padding, (height() - talk_call_pill::glyph) / 2.0, talk_call_pill::glyph,
                       talk_call_pill::glyph);
    SymbolTable::paint(painter, glyph, u"phone.fill", ink);
    painter.setPen(ink);
    painter.setFont(font());
    // The label starts one small space after the symbol and is exactly as wide as its text, so its
    // right edge also places the dot.
    const QRectF label(glyph.right() + Theme::Space::s, 0, fontMetrics().horizontalAdvance(text()), height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (recordingShown_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::danger().current());
        painter.drawEllipse(QRectF(label.right() + Theme::Space::s, (height() - talk_call_pill::dot) / 2.0,
                                   talk_call_pill::dot, talk_call_pill::dot));
    }
    if (ring) {
        // A pressed pill is painted at 0.85; the focus ring keeps its full strength.
        painter.setOpacity(1.0);
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    }
}
