#include "DozudOru/calendar/grids/ExternalEventRow.h"

#include "l10n/engine/Formatter.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

ExternalEventRow::ExternalEventRow(Components::Schemas::ExternalEvent event, QColor tint, QWidget* parent)
    : QWidget(parent), event_(std::move(event)), tint_(tint)
{
    setObjectName(QStringLiteral("calendar.external.") + event_.key);
    auto* row = new QHBoxLayout(this);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    auto* time = new QLabel(timeText(event_), this);
    ThemedText::apply(time, MonospacedDigits::of(TypeScale::font(TypeScale::Style::footnote)), Theme::textMuted());
    time->setFixedWidth(88);
    time->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* title = new QLabel(event_.title, this);
    title->setWordWrap(true);
    ThemedText::apply(title, TypeScale::Style::body, Theme::text());
    row->addWidget(time, 0, Qt::AlignTop);
    row->addWidget(title, 1, Qt::AlignTop);
    setAccessibleName(event_.title);
}

void ExternalEventRow::addChevron()
{
    auto* chevron = new QLabel(this);
    chevron->setObjectName(QStringLiteral("calendar.external.chevron"));
    const int size = TypeScale::size(TypeScale::Style::footnote);
    chevron->setPixmap(SymbolTable::icon(u"chevron.right", Theme::textMuted()).pixmap(size, size));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QHBoxLayout*>(layout())->addWidget(chevron, 0, Qt::AlignVCenter);
}

QString ExternalEventRow::timeText(const Components::Schemas::ExternalEvent& event)
{
    if (event.allDay)
        return L10n::Calendar::allDay();
    if (event.start)
        return L10n::Formatter().time(*event.start);
    return {};
}

void ExternalEventRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = tint_;
    fill.setAlphaF(0.35);
    QPainterPath shape;
    shape.addRoundedRect(rect(), Theme::Radius::control, Theme::Radius::control);
    p.fillPath(shape, fill);
}

void ExternalEventRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
