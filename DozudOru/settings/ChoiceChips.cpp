#include "DozudOru/settings/ChoiceChips.h"

#include "DozudOru/root/FlowLayout.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>

namespace choice_chips {

constexpr int across = 12;
constexpr int down = 6;

QFont chipFont()
{
    return TypeScale::font(TypeScale::Style::subheadline);
}

// One chip: a capsule, tinted with the primary colour when chosen. The
// colours are read from the tokens at each paint.
class Chip : public QAbstractButton {
public:
    Chip(const QString& text, QWidget* parent) : QAbstractButton(parent)
    {
        setText(text.trimmed());
        setAccessibleName(text.trimmed());
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(chipFont());
        return {metrics.horizontalAdvance(text()) + 2 * across, metrics.height() + 2 * down};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath capsule;
        capsule.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
        QColor fill = isChecked() ? Theme::primary().current() : Theme::surface2().current();
        if (isChecked())
            fill.setAlphaF(0.15);
        painter.fillPath(capsule, fill);
        painter.setPen(QPen(isChecked() ? Theme::primary().current() : Theme::border().current(), hasFocus() ? 2 : 1));
        painter.drawPath(capsule);
        painter.setFont(chipFont());
        painter.setPen(isEnabled() ? Theme::text().current() : Theme::textMuted().current());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace choice_chips

ChoiceChips::ChoiceChips(const QString& name, const QList<QPair<QString, QString>>& choices, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* flow = new FlowLayout(6, this);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const auto& [key, text] : choices) {
        auto* chip = new choice_chips::Chip(text, this);
        chip->setObjectName(name + u'.' + key);
        chip->setProperty("choiceKey", key);
        connect(chip, &QAbstractButton::clicked, this, [this, key] {
            setChosen(key);
            Q_EMIT picked(key);
        });
        flow->addWidget(chip);
        chips_.append(chip);
    }
}

void ChoiceChips::setChosen(const QString& key)
{
    chosen_ = key;
    for (QAbstractButton* chip : chips_)
        chip->setChecked(chip->property("choiceKey").toString() == key);
}
