/*
 * Draws one external event as a tinted, rounded row with its time on the left and its title beside
 * it, and acts as a single button. The texts are set once in the constructor from the stored
 * event, through the same time helper that builds the spoken name. A left click, the Space key and
 * the accessibility press action all end in the clicked signal, so whoever connects to it handles
 * the three alike.
 */
#include "DozudOru/calendar/grids/ExternalEventRow.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/FocusRing.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Calendar.h"

#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace external_event_row {

// The row and its labels are one button: the labels are not read again
// one by one, and pressing it opens the event as a click does.
class Accessible : public QAccessibleWidget {
public:
    explicit Accessible(ExternalEventRow* row) : QAccessibleWidget(row, QAccessible::Button) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The press action is listed ahead of the base class's own actions, which stay available and
    // are passed on by doAction.
    QStringList actionNames() const override { return QStringList{pressAction()} << QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            Q_EMIT static_cast<ExternalEventRow*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(name);
    }
};

// Qt offers this factory objects of any class, so null for everything but a row leaves them to the
// other factories.
QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* row = qobject_cast<ExternalEventRow*>(object))
        return new Accessible(row);
    return nullptr;
}

} // namespace external_event_row

ExternalEventRow::ExternalEventRow(Components::Schemas::ExternalEvent event, QColor tint, QWidget* parent)
    : QWidget(parent), event_(std::move(event)), tint_(tint)
{
    // The static initialiser runs for the first row only, so the factory is installed once however
    // many rows are built.
    static const bool installed = [] {
        QAccessible::installFactory(&external_event_row::accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
    // From here on only event_ may be read: the parameter was moved into it.
    setObjectName(QStringLiteral("calendar.external.") + event_.key);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    auto* time = new QLabel(timeText(event_), this);
    ThemedText::apply(time, MonospacedDigits::of(TypeScale::font(TypeScale::Style::footnote)), Theme::textMuted());
    // The fixed width keeps the titles of stacked rows aligned, even where the time text is empty.
    time->setFixedWidth(88);
    time->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* title = new QLabel(event_.title, this);
    title->setWordWrap(true);
    ThemedText::apply(title, TypeScale::Style::body, Theme::text());
    row->addWidget(time, 0, Qt::AlignTop);
    row->addWidget(title, 1, Qt::AlignTop);
    setAccessibleName(accessibleText(event_));
}

// The title's stretch of 1 takes the spare width, so the chevron ends up at the right edge. Each
// call adds another one.
void ExternalEventRow::addChevron()
{
    auto* chevron = new QLabel(this);
    chevron->setObjectName(QStringLiteral("calendar.external.chevron"));
    const int size = TypeScale::size(TypeScale::Style::footnote);
    chevron->setPixmap(SymbolTable::icon(u"chevron.right", Theme::textMuted()).pixmap(size, size));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cast relies on the constructor having installed a QHBoxLayout.
    static_cast<QHBoxLayout*>(layout())->addWidget(chevron, 0, Qt::AlignVCenter);
}

QString ExternalEventRow::timeText(const Components::Schemas::ExternalEvent& event)
{
    // Tested before the start, so an all-day event that also has a start shows the label and not a
    // time.
    if (event.allDay)
        return L10n::Calendar::allDay();
    if (event.start)
        // The same clock as the entry rows beside it in the day list.
        return L10n::SystemDates().time(*event.start);
    return {};
}

// With the time text "9:30" and the title "Standup" this gives "9:30, Standup"; without a time the
// title stands alone, with no leading comma.
QString ExternalEventRow::accessibleText(const Components::Schemas::ExternalEvent& event)
{
    const QString time = timeText(event);
    return time.isEmpty() ? event.title : time + QStringLiteral(", ") + event.title;
}

void ExternalEventRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = tint_;
    // Replaces any alpha the tint came with instead of multiplying it.
    fill.setAlphaF(0.35);
    QPainterPath shape;
    shape.addRoundedRect(rect(), Theme::Radius::control, Theme::Radius::control);
    p.fillPath(shape, fill);
    if (hasFocus())
        FocusRing::paint(p, QRectF(rect()), Theme::Radius::control);
}

void ExternalEventRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the row cancels the click, as on an ordinary button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void ExternalEventRow::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to the base class, which leaves them unaccepted so that a parent can handle
    // them.
    if (event->key() == Qt::Key_Space)
        Q_EMIT clicked();
    else
        QWidget::keyPressEvent(event);
}
