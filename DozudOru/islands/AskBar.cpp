/*
 * Lays out a wide press area and a square microphone button side by side on a painted rounded
 * surface. The two callbacks go straight into their buttons, so the bar itself keeps no state
 * beyond the child pointers and takes no part in what a press starts. The microphone draws its own
 * square and focus ring shape, while the bar paints the surface behind both. Its spoken name is
 * the one text looked up here, and it is looked up again when the language changes.
 */
#include "DozudOru/islands/AskBar.h"

#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace ask_bar {

constexpr qreal radius = 16;
constexpr int microphoneSide = 40;
constexpr qreal microphoneRadius = 12;
constexpr int glyph = 18;

// The microphone's square: the symbol on the primary colour.
class Microphone : public PressButton {
public:
    Microphone(std::function<void()> action, QWidget* parent) : PressButton(std::move(action), parent)
    {
        // The ring follows the full bounds with the same corner radius as the unfocused square, so
        // ring and square share one outline. A change to microphoneRadius reaches both.
        setRingShape([](const QRectF& bounds) { return FocusRingOverlay::Outline{bounds, microphoneRadius}; });
    }
    QSize sizeHint() const override { return QSize(microphoneSide, microphoneSide); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Reached with the keyboard, the square of the ring's own colour
        // draws itself further in, a gap inside the ring.
        const bool ring = FocusRing::shown(*this);
        const QRectF square = ring ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect());
        // This local name hides the bar's own radius of 16 from here on. The inset square takes a
        // radius to match, which keeps its corners parallel to the ring's.
        const qreal radius = ring ? FocusRing::fillRadius(microphoneRadius) : microphoneRadius;
        painter.fillPath(ContinuousRoundedRect::path(square, radius), Theme::primary().current());
        // Centring on the square rather than on the widget works for both sizes of the square. In
        // the full 40 by 40 one the 18-wide glyph runs from 11 to 29 on each axis.
        const QRectF icon(square.center() - QPointF(glyph / 2.0, glyph / 2.0), QSizeF(glyph, glyph));
        SymbolTable::paint(painter, icon, u"mic", Theme::primaryForeground().current());
    }
};

} // namespace ask_bar

AskBar::AskBar(const QString& placeholder, std::function<void()> onType, std::function<void()> onVoice,
               QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, int(Theme::Space::s), int(Theme::Space::s), int(Theme::Space::s));
    layout->setSpacing(int(Theme::Space::s));
    placeholder_ = new QLabel(placeholder);
    // Plain text is set explicitly because a label otherwise guesses the format, and a placeholder
    // with something like a tag in it would be rendered as markup.
    placeholder_->setTextFormat(Qt::PlainText);
    ThemedText::apply(placeholder_, TypeScale::Style::body, Theme::textMuted());
    field_ = pressButton(std::move(onType), placeholder_, this);
    field_->setObjectName(QStringLiteral("global.addTask"));
    field_->setAccessibleName(placeholder);
    // Together with the stretch of 1 this gives the field all the width the microphone leaves, so
    // a press anywhere along the bar's free length counts as one on the field.
    field_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(field_, 1);
    microphone_ = new ask_bar::Microphone(std::move(onVoice), this);
    microphone_->setObjectName(QStringLiteral("global.voice"));
    microphone_->setFixedSize(ask_bar::microphoneSide, ask_bar::microphoneSide);
    microphone_->setAccessibleName(L10n::Islands::Today::voice());
    layout->addWidget(microphone_);
}

void AskBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), ask_bar::radius);
    painter.fillPath(shape, Theme::surface().current());
    painter.strokePath(shape, QPen(Theme::border().current(), 1));
}

// The microphone is a bare symbol, so its accessible name is the text to renew here. The
// placeholder and the field's name are the caller's ready-made string.
void AskBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        microphone_->setAccessibleName(L10n::Islands::Today::voice());
}
