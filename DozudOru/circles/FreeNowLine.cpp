/*
 * Reads the shared busy times of the user's circles one after another, sorts the members into free
 * and busy, and shows the result as one line of text. refresh() collects the replies in a hash
 * keyed by circle id; the static functions turn that hash into text without touching the widget.
 * Among them eachMember() does the walk, while freeNames() and busyTexts() each keep one half of
 * what it visits. Reads can overlap, so generation_ decides which of them may still write the
 * label.
 */
#include "DozudOru/circles/FreeNowLine.h"

#include "DozudOru/circles/CircleSheet.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/calendar/CircleBusyMath.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

FreeNowLine::FreeNowLine(ZazorClient client, QString me, QList<FamilyCircle> circles, QWidget* parent)
    : ElidedLabel(QString(), parent), client_(std::move(client)), me_(std::move(me)), circles_(std::move(circles))
{
    setObjectName(QStringLiteral("today.freeNow"));
    ThemedText::apply(this, TypeScale::Style::footnote, Theme::textMuted());
    // Nothing is read here: the first read waits for the parent's next Show event. Without a
    // parent, only a direct call of refresh() fills the line.
    setVisible(false);
    // A hidden label is told nothing when the screen comes back: its row is.
    if (parent)
        parent->installEventFilter(this);
}

// The whole line is read out as the label's text; a cut line shows no
// hover text of its own.
bool FreeNowLine::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return QLabel::event(event);
    return ElidedLabel::event(event);
}

void FreeNowLine::setCircles(QList<FamilyCircle> circles)
{
    circles_ = std::move(circles);
    // While the row is hidden the new circles are just stored, and its next Show event reads them.
    if (parentWidget() && parentWidget()->isVisible())
        refresh();
}

bool FreeNowLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Show)
        refresh();
    return ElidedLabel::eventFilter(watched, event);
}

QCoro::Task<> FreeNowLine::refresh()
{
    const QPointer<FreeNowLine> self(this);
    // Each call takes its own number. If a call numbered 5 is waiting for a reply when another
    // makes generation_ 6, the first finds 5 != 6 and ends without touching the label.
    const quint64 generation = ++generation_;
    // Copied into the coroutine, because setCircles() may replace circles_ while the loop below is
    // suspended.
    const QList<FamilyCircle> circles = circles_;
    const ZazorClient client = client_;
    // One moment serves all requests and the sorting afterwards, so slow replies do not shift what
    // "now" means within a line.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QHash<QString, Components::Schemas::CircleBusy> busy;
    for (const FamilyCircle& circle : circles) {
        try {
            busy.insert(circle.id, co_await client.circleBusy(circle.id, now, now.addSecs(3600)));
        } catch (const std::exception&) {
            // A circle whose busy times are not known names nobody.
        }
        // Tested after each reply, a failed one included, and before any member is used again: the
        // label may have been deleted during the wait.
        if (!self || generation != self->generation_)
            co_return;
    }
    const QString shown = line(freeNames(circles, busy, me_, now), busyTexts(circles, busy, me_, now));
    setText(shown);
    setVisible(!shown.isEmpty());
}

QString FreeNowLine::line(const QStringList& free, const QStringList& busy)
{
    const QString comma = QStringLiteral(", ");
    QStringList parts;
    if (!free.isEmpty())
        parts.append(L10n::Islands::Today::freeNow(free.join(comma)));
    if (!busy.isEmpty())
        parts.append(L10n::Islands::Today::busyNow(busy.join(comma)));
    // The dot appears only between two parts; with just one half present, join() returns it
    // unchanged.
    return parts.join(QStringLiteral(u" \u00B7 "));
}

QStringList FreeNowLine::busyTexts(const QList<FamilyCircle>& circles,
                                   const QHash<QString, Components::Schemas::CircleBusy>& busy, const QString& me,
                                   const QDateTime& now)
{
    QStringList texts;
    const L10n::Formatter format;
    eachMember(circles, busy, me, now, [&](const QString& name, std::optional<QDateTime> until) {
        if (until)
            texts.append(L10n::Islands::Today::busyUntil({name, format.time(*until)}));
    });
    return texts;
}

QStringList FreeNowLine::freeNames(const QList<FamilyCircle>& circles,
                                   const QHash<QString, Components::Schemas::CircleBusy>& busy, const QString& me,
                                   const QDateTime& now)
{
    QStringList names;
    eachMember(circles, busy, me, now, [&](const QString& name, std::optional<QDateTime> until) {
        if (!until)
            names.append(name);
    });
    return names;
}

void FreeNowLine::eachMember(const QList<FamilyCircle>& circles,
                             const QHash<QString, Components::Schemas::CircleBusy>& busy, const QString& me,
                             const QDateTime& now,
                             const std::function<void(const QString&, std::optional<QDateTime>)>& visit)
{
    QSet<QString> seen;
    for (const FamilyCircle& circle : circles) {
        const auto found = busy.constFind(circle.id);
        // A circle whose request failed has no entry. Skipping it keeps its members from being
        // taken for free.
        if (found == busy.cend())
            continue;
        for (const auto& person : found->people) {
            if (person.userId == me || seen.contains(person.userId))
                continue;
            QList<CircleBusyMath::Span> spans;
            for (const Components::Schemas::BusySpan& span : person.spans)
                spans.append({span.start, span.end});
            const std::optional<QDateTime> until = CircleBusyMath::busyUntil(spans, now);
            for (const FamilyCircleMember& member : circle.members) {
                // An id enters `seen` only once an active membership is found. Someone inactive in
                // the first circle can therefore still be named through a later one, while someone
                // active in both is named by the first.
                if (member.userId == person.userId && member.isActive()) {
                    seen.insert(person.userId);
                    visit(CircleSheet::memberName(member), until);
                }
            }
        }
    }
}
