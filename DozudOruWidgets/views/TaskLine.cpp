/*
 * Builds one task row out of two separate press areas: a self-painted tick box that completes the
 * task, and a title area that links to it. The box works on its own copy of the snapshot entry and
 * sends id, owner and version to the shared widget folder through CompleteItemIntent. The
 * showsPlace flag chooses between a second line, made by detail, and a due text at the right of
 * the title. Nothing in the row changes after a completion; the look follows the entry it was
 * built from.
 */
#include "DozudOruWidgets/views/TaskLine.h"

#include "DozudOruWidgets/art/WidgetArt.h"
#include "DozudOruWidgets/art/WidgetLinks.h"
#include "DozudOruWidgets/intents/ItemIntent.h"
#include "DozudOruWidgets/views/WidgetLinkTarget.h"
#include "DozudOruWidgets/views/WidgetText.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// The 22-point rounded tick box.
class TickBox : public QAbstractButton {
public:
    TickBox(const WidgetSnapshot::Entry& entry, QWidget* parent) : QAbstractButton(parent), entry_(entry)
    {
        setFixedSize(22, 22);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(L10n::string(QStringLiteral("widgets.today.tick"),
                                       {{QStringLiteral("title"), L10n::Argument::text(entry.title)}}));
        // Completing needs an owner, and a task that is already done cannot be ticked again or
        // unticked here.
        setEnabled(entry.ownerId.has_value() && !entry.done);
        connect(this, &QAbstractButton::clicked, this, [this] {
            // Qt does not support exceptions that leave a slot, so a failure of the intent has to
            // be caught inside this lambda.
            try {
                CompleteItemIntent(entry_.id, entry_.ownerId, entry_.version).perform(WidgetShared::folder());
            } catch (const std::exception&) {
                // The box keeps its state; the tooltip stands in for the
                // system's report of a failed action, which this desktop's
                // widget host does not have.
                setToolTip(L10n::string(QStringLiteral("widgets.actions.failed")));
            }
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Done is tested before overdue, so a finished task is drawn in the primary colour even if
        // it was late.
        const QColor stroke = entry_.done      ? Theme::primary().current()
                              : entry_.overdue ? Theme::danger().current()
                                               : ZazorTokens::borderStrong().current();
        // Reached with the keyboard, the box draws itself further in, a gap
        // inside the ring round its edge.
        const bool ring = FocusRing::shown(*this);
        // The outline is 2 wide and centred on the path, so an inset of 1 keeps its outer half
        // inside the box. With the focus ring the shape and its radius both come from FocusRing,
        // to leave the gap.
        const QRectF shape = ring ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = ring ? FocusRing::fillRadius(8) : 7;
        QPainterPath box;
        box.addRoundedRect(shape, radius, radius);
        if (entry_.done)
            painter.fillPath(box, Theme::primary().current());
        painter.setPen(QPen(stroke, 2));
        painter.drawPath(box);
        // The checkmark goes on top of the fill: 5.5 off each side of the 22-point box leaves a
        // square of 11.
        if (entry_.done)
            SymbolTable::paint(painter, QRectF(rect()).adjusted(5.5, 5.5, -5.5, -5.5), u"checkmark",
                               Theme::primaryForeground().current());
        // Painted last, so that the box does not cover the ring.
        if (ring)
            FocusRing::paint(painter, QRectF(rect()), 8);
    }

private:
    // A copy, because painting and clicks happen long after the constructor's reference may have
    // gone.
    WidgetSnapshot::Entry entry_;
};

QColor titleColor(const WidgetSnapshot::Entry& entry)
{
    // Done comes first here too: a finished task is muted and not shown in the danger colour.
    if (entry.done)
        return Theme::textMuted().current();
    return entry.overdue ? Theme::danger().current() : Theme::text().current();
}

}  // namespace

TaskLine::TaskLine(const WidgetSnapshot::Entry& entry, bool showsPlace, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("task-") + entry.id);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(9);
    tick_ = new TickBox(entry, this);
    row->addWidget(tick_);

    // The link sits on a widget of its own next to the tick box, so a press on the box does not
    // fall in the area that opens the task.
    auto* link = new QWidget(this);
    // When no link can be made for this id, the row opens a new task instead of having no target.
    WidgetLinkTarget::set(link, WidgetLinks::item(entry.id).value_or(WidgetLinks::newItem()));
    auto* linkRow = new QHBoxLayout(link);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->setSpacing(4);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    QFont titleFont = TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
    titleFont.setStrikeOut(entry.done);
    lines->addWidget(WidgetText::label(entry.title, titleFont, titleColor(entry)));
    const QString second = detail(entry);
    if (showsPlace && !second.isEmpty())
        lines->addWidget(WidgetText::label(second, TypeScale::Style::caption2, QFont::Normal,
                                           Theme::textMuted().current()));
    linkRow->addLayout(lines, 1);
    // An overdue task shows no due text in either layout. With showsPlace the due text is already
    // part of the second line, so the right-hand label is used only without it.
    const std::optional<QString> due = entry.overdue ? std::nullopt : WidgetArt::dueText(entry);
    if (!showsPlace && due)
        linkRow->addWidget(WidgetText::label(*due, TypeScale::Style::caption2, QFont::Normal,
                                             Theme::textMuted().current()));
    row->addWidget(link, 1);
}

QString TaskLine::detail(const WidgetSnapshot::Entry& entry)
{
    QStringList parts;
    // The due text comes first and each part is optional. A due text "18:00" with the place
    // "Office" gives "18:00 · Office"; if the task is overdue only "Office" remains; with neither
    // part the result is empty and the caller adds no second line.
    if (!entry.overdue)
        if (const std::optional<QString> due = WidgetArt::dueText(entry))
            parts << *due;
    if (entry.place && !entry.place->isEmpty())
        parts << *entry.place;
    return parts.join(QStringLiteral(" · "));
}
