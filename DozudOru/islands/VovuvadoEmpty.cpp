#include "DozudOru/islands/VovuvadoEmpty.h"

#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"
#include "design-system/ui/VovuvadoView.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace vovuvado_empty {

constexpr qreal radius = 18;

} // namespace vovuvado_empty

VovuvadoEmpty::VovuvadoEmpty(std::optional<QString> island, std::function<void()> onNew, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("islands.allDone"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l));
    layout->setSpacing(int(Theme::Space::s));

    // The mascot sleeps above the words, its sleeping marks over it.
    auto* mascot = new VovuvadoView(false);
    mascot->setObjectName(QStringLiteral("islands.allDone.mascot"));
    mascot->setFixedWidth(int(Theme::Space::xl) * 3);
    auto* marks = new QLabel(QStringLiteral("z z"));
    ThemedText::apply(marks, TypeScale::font(TypeScale::Style::caption, QFont::Bold), Theme::textMuted());
    marks->setAccessibleName(QString());
    layout->addWidget(marks, 0, Qt::AlignHCenter);
    layout->addWidget(mascot, 0, Qt::AlignHCenter);

    done_ = new QLabel(doneText(island));
    done_->setWordWrap(true);
    done_->setAlignment(Qt::AlignHCenter);
    ThemedText::apply(done_, TypeScale::Style::headline, Theme::text());
    layout->addWidget(done_);

    auto* hint = new QLabel(L10n::Islands::AllDone::hint());
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter);
    ThemedText::apply(hint, TypeScale::Style::subheadline, Theme::textMuted());
    layout->addWidget(hint);

    layout->addSpacing(int(Theme::Space::xs));
    chip_ = new IslandChip(QStringLiteral("+ ") + L10n::Islands::AllDone::newTask(), true, std::move(onNew));
    chip_->setObjectName(QStringLiteral("islands.allDone.newTask"));
    layout->addWidget(chip_, 0, Qt::AlignHCenter);
}

QString VovuvadoEmpty::doneText(const std::optional<QString>& island)
{
    return island ? L10n::Islands::AllDone::doneIsland(*island) : L10n::Islands::AllDone::doneAll();
}

void VovuvadoEmpty::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape =
        ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), vovuvado_empty::radius);
    painter.fillPath(shape, Theme::surface().current());
    painter.strokePath(shape, QPen(Theme::border().current(), 1));
}
