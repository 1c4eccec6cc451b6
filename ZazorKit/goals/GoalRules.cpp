/*
 * Holds the rules behind goals and the forms that create them, as functions of their arguments
 * without stored state. One group reads a goal: its progress, its steps by island, its place in a
 * space. Another decides which spaces and people a form may offer, leaving private spaces out. The
 * last turns typed input into a request: readSavings judges the amount, canCreate gates the form,
 * and createBody then copies it without checking again.
 */
#include "ZazorKit/goals/GoalRules.h"

#include "ZazorKit/finance/AssistantMoney.h"
#include "ZazorKit/goals/GoalText.h"
#include "ZazorKit/habits/HabitFormRules.h"
#include "ZazorKit/tasks/GoalMath.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "l10n/generated/Goals.h"

#include <QtCore/QSet>

using Components::Schemas::Assignee;
using Components::Schemas::Goal;
using Components::Schemas::GoalStep;
using Components::Schemas::NewGoalStep;

namespace goal_rules {

// Everything but the exact word "private" counts as open, an unfamiliar mode included.
bool isOpen(const Space& space)
{
    return space.encMode != QLatin1String("private");
}

}  // namespace goal_rules

// The status outranks the counts: a reached goal is at stage 3 even if its progress is missing or
// incomplete.
int GoalRules::beaconStage(const Goal& goal)
{
    if (goal.status == Goal::StatusPayload::reached)
        return 3;
    if (!goal.progress)
        return 1;
    return GoalMath::beaconStage(int(goal.progress->done), int(goal.progress->total));
}

// Each share is measured against the goal's total, not the sum of contributions: 3 done of a total
// of 12 is 0.25. A total below 1 gives none, which also avoids dividing by zero; absent
// contributions give an empty list.
std::optional<QList<double>> GoalRules::contributionShares(const Goal& goal)
{
    if (!goal.progress || goal.progress->total < 1)
        return std::nullopt;
    QList<double> shares;
    for (const Goal::ContributionsPayloadPayload& entry : goal.contributions.value_or(QList<Goal::ContributionsPayloadPayload>()))
        shares.append(double(entry.done) / double(goal.progress->total));
    return shares;
}

// Groups stand in the order their space first appears, and steps keep their order within them:
// steps in A, B, A become A with the first and third, then B with the second.
QList<GoalRules::IslandGroup> GoalRules::stepsByIsland(const Goal& goal)
{
    QList<IslandGroup> groups;
    for (const GoalStep& step : goal.steps) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&step](const IslandGroup& each) { return each.spaceId == step.spaceId; });
        if (group == groups.end())
            groups.append({step.spaceId, {step}});
        else
            group->steps.append(step);
    }
    return groups;
}

// A further step defaults to the space of the last one, or to the goal's own space when there are
// no steps yet.
QString GoalRules::nextStepSpace(const Goal& goal)
{
    return goal.steps.isEmpty() ? goal.spaceId : goal.steps.last().spaceId;
}

// The total must be above zero, or a goal without counted work would match as 0 of 0.
bool GoalRules::showsCloseHint(const Goal& goal)
{
    return goal.progress && goal.status == Goal::StatusPayload::open && goal.progress->total > 0 &&
           goal.progress->done == goal.progress->total;
}

QString GoalRules::assigneeNames(const GoalStep& step, const QList<FamilyCircle>& circles)
{
    QStringList names;
    for (const Assignee& assignee : step.assignees)
        if (assignee.kind == Assignee::KindPayload::user)
            names.append(GoalText::name(assignee.id, circles));
    return names.join(QStringLiteral(", "));
}

// A goal belongs to a space through its own space or through any step, and is listed once however
// many steps match.
QList<Goal> GoalRules::inSpace(const QList<Goal>& goals, const QString& spaceId)
{
    QList<Goal> found;
    for (const Goal& goal : goals) {
        const bool stepHere = std::any_of(goal.steps.cbegin(), goal.steps.cend(),
                                          [&spaceId](const GoalStep& step) { return step.spaceId == spaceId; });
        if (goal.spaceId == spaceId || stepHere)
            found.append(goal);
    }
    return found;
}

QList<Space> GoalRules::offered(const QList<Space>& spaces)
{
    QList<Space> open;
    for (const Space& space : spaces)
        if (goal_rules::isOpen(space))
            open.append(space);
    return open;
}

std::optional<Space> GoalRules::offeredSpace(const QList<Space>& spaces, const QString& id)
{
    for (const Space& space : spaces)
        if (space.id == id && goal_rules::isOpen(space))
            return space;
    return std::nullopt;
}

// The wanted space is kept only if it is open to goals. Otherwise the first open one is taken, and
// with none the result is empty, which canAdd and canCreate both refuse.
QString GoalRules::preselect(const std::optional<QString>& wanted, const QList<Space>& spaces)
{
    if (wanted && offeredSpace(spaces, *wanted))
        return *wanted;
    const QList<Space> open = offered(spaces);
    return open.isEmpty() ? QString() : open.first().id;
}

QList<FamilyCircleMember> GoalRules::people(const QString& spaceId, const QList<Space>& spaces,
                                            const QList<FamilyCircle>& circles, const QString& me)
{
    const auto space = std::find_if(spaces.cbegin(), spaces.cend(), [&spaceId](const Space& each) { return each.id == spaceId; });
    if (space == spaces.cend())
        return {};
    if (space->owner.kind == QLatin1String("circle")) {
        for (const FamilyCircle& circle : circles) {
            if (circle.id != space->owner.id)
                continue;
            QList<FamilyCircleMember> active;
            for (const FamilyCircleMember& member : circle.members)
                if (member.isActive())
                    active.append(member);
            // A circle without active members ends here with an empty list; it does not fall
            // through to the lookup of `me`.
            return active;
        }
    }
    if (me.isEmpty())
        return {};
    // `me` may be listed in several circles; the first entry found stands for the person.
    for (const FamilyCircle& circle : circles)
        for (const FamilyCircleMember& member : circle.members)
            if (member.userId == me)
                return {member};
    return {};
}

// The empty check keeps an unknown `me` from matching a member whose id is empty. For others the
// alias wins over the name.
QString GoalRules::personLabel(const FamilyCircleMember& member, const QString& me)
{
    if (!me.isEmpty() && member.userId == me)
        return L10n::Goals::me();
    return member.alias.value_or(member.name.value_or(GoalText::unknown));
}

bool GoalRules::canAdd(const QString& title, const QString& spaceId)
{
    return !HabitFormRules::trimmed(title).isEmpty() && !spaceId.isEmpty();
}

// With `helper` set the step goes to `me` and `who` is ignored. A missing or empty id leaves the
// assignees unset rather than naming an empty user. The title is not checked for being blank; that
// is canAdd's part.
NewGoalStep GoalRules::step(const QString& title, const QString& spaceId, bool helper, const std::optional<QString>& me,
                            const std::optional<QString>& who)
{
    NewGoalStep step;
    step.title = HabitFormRules::trimmed(title);
    step.spaceId = spaceId;
    const std::optional<QString> assignee = helper ? me : who;
    if (assignee && !assignee->isEmpty())
        step.assignees = QList<Assignee>{{Assignee::KindPayload::user, *assignee}};
    return step;
}

QString GoalRules::islandLabel(const Space& space, const QList<FamilyCircle>& circles)
{
    const QString island = SpaceDisplay::displayName(space);
    if (space.owner.kind == QLatin1String("circle"))
        for (const FamilyCircle& circle : circles)
            if (circle.id == space.owner.id)
                return L10n::Goals::Form::shared({circle.name, island});
    return L10n::Goals::Form::mine(island);
}

// A private island answers false even when a user owns it, since offeredSpace does not find it.
bool GoalRules::isPersonal(const QString& island, const QList<Space>& spaces)
{
    const std::optional<Space> space = offeredSpace(spaces, island);
    return space && space->owner.kind == QLatin1String("user");
}

QList<NewGoalStep> GoalRules::suggestedSteps(const QString& island)
{
    QList<NewGoalStep> steps;
    for (const QString& title : {L10n::Goals::Form::Suggested::start(), L10n::Goals::Form::Suggested::first(),
                                 L10n::Goals::Form::Suggested::helpers(), L10n::Goals::Form::Suggested::check_()})
        steps.append({title, island, std::nullopt, std::nullopt});
    return steps;
}

// The last minute of the picked day as the zone sees it. In a zone three hours ahead, 22:30 UTC on
// 10 May is already 11 May, so the result is 23:59 there, 20:59 UTC on 11 May.
QDateTime GoalRules::dueMoment(const QDateTime& picked, const QTimeZone& zone)
{
    const QDate day = picked.toTimeZone(zone).date();
    const QTime end(23, 59);
    const QDateTime moment(day, end, zone);
    // The time is read back because Qt may shift a local time that a clock change skips; a shifted
    // time no longer equals 23:59.
    if (moment.isValid() && moment.toTimeZone(zone).time() == end)
        return moment.toUTC();
    // 23:59 falls into a clock change: the first moment after it, which is
    // the change itself.
    const QTimeZone::OffsetData change = zone.nextTransition(QDateTime(day, QTime(12, 0), zone));
    // The search starts at noon so that it meets the change of that evening. A zone that reports
    // no transition leaves the picked moment as it was.
    return change.atUtc.isValid() ? change.atUtc : picked;
}

// Blank text returns a default Savings before the asset is looked at. An unknown asset, an
// unreadable amount and zero are all invalid. The limit is 38 digits because every such number is
// below 2^127, while a 39-digit one may not be.
GoalRules::Savings GoalRules::readSavings(const QString& text, const QString& asset)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<int> places = AssistantMoney::decimals(asset);
    const std::optional<QString> digits = places ? AssistantMoney::minorDigits(text, *places) : std::nullopt;
    // Minor units stay within a signed 128-bit count on the wire.
    if (!digits || *digits == u"0" || digits->size() > 38)
        return {Savings::State::invalid, {}};
    return {Savings::State::valid, *digits};
}

QString GoalRules::amountText(const QString& minor, const QString& asset)
{
    const int places = AssistantMoney::decimals(asset).value_or(0);
    QString digits = minor;
    if (places == 0 || digits.isEmpty())
        return digits;
    // Padding to one digit more than the decimal places guarantees a whole part: with 2 places "5"
    // becomes "005" and reads "0.05". "1050" reads "10.5" and "1000" reads "10".
    digits = digits.rightJustified(places + 1, u'0');
    const QString whole = digits.left(digits.size() - places);
    QString fraction = digits.right(places);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

// Strips tabs and Unicode space separators, the no-break space among them, but leaves line breaks,
// which QString::trimmed would remove. A title of blanks only shrinks to empty.
QString GoalRules::trimmedTitle(const QString& title)
{
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype from = 0;
    qsizetype to = title.size();
    while (from < to && blank(title[from]))
        ++from;
    while (to > from && blank(title[to - 1]))
        --to;
    return title.mid(from, to - from);
}

bool GoalRules::canCreate(const Form& form, bool saving)
{
    // A savings amount that does not read keeps "Set goal" off: the goal
    // would otherwise be made without the target the user typed, and the
    // sheet would close as if everything had been saved.
    return !saving && !trimmedTitle(form.title).isEmpty() && !form.island.isEmpty() &&
           form.savings != Savings::State::invalid;
}

// Expects a form that canCreate has accepted: the savings state is not looked at here. Both use
// trimmedTitle, so the title tested is the title sent. The due moment is left unset unless hasDue
// is on, whatever date the form still holds.
GoalRules::CreateGoalBody GoalRules::createBody(const Form& form, const QTimeZone& zone)
{
    CreateGoalBody body;
    body.spaceId = form.island;
    body.title = trimmedTitle(form.title);
    body.hideTitle = form.hideTitle;
    if (form.hasDue)
        body.dueAt = dueMoment(form.due, zone);
    body.steps = form.steps;
    body.money = form.money;
    return body;
}
