/*
 * Draws one selectable row from three parts: a ring, a title with a hint, and an optional chip.
 * The parts let mouse events through, so the row itself, a button, receives the click. Whether the
 * way is current is fixed when the row is built and passed on to ring and chip; the checked state
 * is separate and changes neither of them.
 */
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/aisettings/AiWayRow.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace ai_way_row {

constexpr int ringSize = 14;
// The two widths of the ring's line in pixels, for the current way and for the others; both have
// to fit into ringSize.
constexpr qreal currentRing = 4;
constexpr qreal otherRing = 1.5;
constexpr qreal otherRingOpacity = 0.5;
constexpr int chipPadding = 8;
constexpr int chipVerticalPadding = 3;

// The ring, painted with the colours of the moment.
class Ring : public QWidget {
public:
    Ring(bool current, QWidget* parent) : QWidget(parent), current_(current)
    {
        setFixedSize(ringSize, ringSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // Colours are looked up at each painting and not stored, so after a change of theme a repaint
    // is enough.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor colour = current_ ? Theme::primary().current() : Theme::textMuted().current();
        if (!current_)
            colour.setAlphaF(otherRingOpacity);
        const qreal width = current_ ? currentRing : otherRing;
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        // A pen draws half its width on either side of its path, so the path is moved inwards by
        // that half to keep the line from being clipped. With a width of 4 in the 14 pixel square
        // the path is 10 across, the ring reaches 14 outside and leaves a hole of 6.
        painter.drawEllipse(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }

private:
    bool current_;
};

// The chip: its text on a capsule, filled in the accent while current.
class Chip : public QWidget {
public:
    Chip(QString text, bool current, QWidget* parent) : QWidget(parent), text_(std::move(text)), current_(current)
    {
        // Set as the widget's font because sizeHint() measures with it and the painter takes it
        // over; both must agree or the text would not fit its capsule.
        setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The text is painted and not held by a label, so a screen reader learns it from here.
        setAccessibleName(text_);
    }

    // The text's size plus padding on both sides: a text 50 wide and 14 high asks for 66 by 20.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text_) + 2 * chipPadding, metrics.height() + 2 * chipVerticalPadding};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF capsule(rect());
        painter.setPen(Qt::NoPen);
        painter.setBrush(current_ ? Theme::primary().current() : Theme::surface().current());
        // A radius of half the height makes the ends full half circles, 10 for a chip 20 high.
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        painter.setPen(current_ ? Theme::primaryForeground().current() : Theme::textMuted().current());
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    bool current_;
};

}  // namespace ai_way_row

AiWayRow::AiWayRow(const QString& name, const QString& title, const QString& hint, const std::optional<QString>& chip,
                   bool current, QWidget* parent)
    : QAbstractButton(parent), current_(current), chip_(chip)
{
    using namespace ai_way_row;
    setObjectName(name);
    // paintEvent() does not draw this text; what is seen is the title label below. It serves those
    // who ask the button for its text().
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(hint);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(NativeLayout::rowMinHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::s), int(Theme::Space::xs), int(Theme::Space::s), int(Theme::Space::xs));
    layout->setSpacing(int(Theme::Space::m));
    layout->addWidget(new Ring(current, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* titleLabel = AiSettingsWidgets::text(name + QStringLiteral(".title"), title, TypeScale::Style::body,
                                                 Theme::text());
    QLabel* hintLabel = AiSettingsWidgets::text(name + QStringLiteral(".hint"), hint, TypeScale::Style::footnote,
                                                Theme::textMuted());
    for (QLabel* label : {titleLabel, hintLabel}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
    }
    hintLabel->setVisible(!hint.isEmpty());
    layout->addLayout(texts, 1);
    if (chip) {
        // The view exists only when a chip was given, so chipView_ stays null otherwise.
        chipView_ = new Chip(*chip, current, this);
        chipView_->setObjectName(name + QStringLiteral(".chip"));
        layout->addWidget(chipView_, 0, Qt::AlignVCenter);
    }
}

// The height policy is fixed, so the height the layout asks for here is the one the row gets,
// though not less than the minimum set in the constructor.
QSize AiWayRow::sizeHint() const
{
    return layout()->sizeHint();
}

void AiWayRow::paintEvent(QPaintEvent*)
{
    // The children draw the row; the button shows that Tab reached it.
    FocusRing::paint(*this, Theme::Radius::control / 2 + 1);
}
