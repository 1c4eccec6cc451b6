#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/CreateGoalBody.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/NewGoalStep.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <optional>

// The rules of the goal screens and sheets, free of widgets: a goal's beacon
// and contribution bar, its steps by island, the goals an island lists, the
// islands and people a sheet offers, the steps and the body a sheet sends,
// and the savings amount as typed.
namespace GoalRules {

using Components::Schemas::CreateGoalBody;
using Components::Schemas::Goal;
using Components::Schemas::GoalStep;
using Components::Schemas::NewGoalStep;

// 0 no progress, 1 started (or no progress known), 2 from 40 %, 3 complete or reached.
int beaconStage(const Goal& goal);
// Each contributor's share of the bar's width, in the order sent; none
// when the goal has no bar at all (no progress, or a total under 1).
std::optional<QList<double>> contributionShares(const Goal& goal);
// The palette entry of the contributor at `position`: five colours in turn.
inline int paletteIndex(int position) { return position % 5; }

struct IslandGroup {
    QString spaceId;
    QList<GoalStep> steps;
    bool operator==(const IslandGroup&) const = default;
};
// The steps by island, islands in the order their first step comes.
QList<IslandGroup> stepsByIsland(const Goal& goal);
// Where a new step of this goal goes first: its last step's island, else its own.
QString nextStepSpace(const Goal& goal);
// "All steps are done" shows only on an open goal with steps, all done.
bool showsCloseHint(const Goal& goal);
// The names of a step's people (never those of kind person), joined by ", ".
QString assigneeNames(const GoalStep& step, const QList<FamilyCircle>& circles);
// The open goals of an island: their own island, or a step on it; each once.
QList<Goal> inSpace(const QList<Goal>& goals, const QString& spaceId);

// The islands a sheet offers: every space that is not private, in stored order.
QList<Space> offered(const QList<Space>& spaces);
std::optional<Space> offeredSpace(const QList<Space>& spaces, const QString& id);
// The wanted island when it is offered, else the first offered, else empty.
QString preselect(const std::optional<QString>& wanted, const QList<Space>& spaces);

// The people a step can be given to on an island: the active members of
// its circle when that circle is loaded; else the user's own member record
// when some loaded circle holds it; else nobody.
QList<FamilyCircleMember> people(const QString& spaceId, const QList<Space>& spaces,
                                 const QList<FamilyCircle>& circles, const QString& me);
// "Me" for the user; else the alias, the name or "—".
QString personLabel(const FamilyCircleMember& member, const QString& me);
// A title of more than blanks on a chosen island.
bool canAdd(const QString& title, const QString& spaceId);
// The step as the step sheet hands it on: a helper's goes to the helper.
NewGoalStep step(const QString& title, const QString& spaceId, bool helper, const std::optional<QString>& me,
                 const std::optional<QString>& who);

// "Shared · {circle} · {island}" for a loaded circle's island, else "Mine · {island}".
QString islandLabel(const Space& space, const QList<FamilyCircle>& circles);
// The chosen island is offered and a user's own.
bool isPersonal(const QString& island, const QList<Space>& spaces);
// The four steps the form suggests, on the island chosen now.
QList<NewGoalStep> suggestedSteps(const QString& island);
// The end of the chosen day (23:59) in the zone; the first existing time
// after it when the clock skips it; the picked moment when nothing fits.
QDateTime dueMoment(const QDateTime& picked, const QTimeZone& zone);

// A savings amount as typed: nothing typed, something that reads as no
// positive amount of the asset, or its minor units as decimal digits.
struct Savings {
    enum class State { empty, invalid, valid };
    State state = State::empty;
    QString minor;
    bool operator==(const Savings&) const = default;
};
Savings readSavings(const QString& text, const QString& asset);
// Minor units shown for editing: "150050" of a two-decimal asset is "1500.5".
QString amountText(const QString& minor, const QString& asset);

struct Form {
    QString title;
    QString island;
    bool hasDue = false;
    QDateTime due;
    bool hideTitle = false;
    QList<NewGoalStep> steps;
    std::optional<Components::Schemas::GoalMoneyInput> money;
    // What the savings amount reads as. An invalid one blocks the goal:
    // letting it through would create the goal without its target and
    // report success, so the amount the user typed would be lost unseen.
    Savings::State savings = Savings::State::empty;
};
// A goal's name without the blanks at its ends: every space separator
// (the no-break and thin spaces too) and tabs, but not line breaks.
QString trimmedTitle(const QString& title);
bool canCreate(const Form& form, bool saving);
CreateGoalBody createBody(const Form& form, const QTimeZone& zone);

}  // namespace GoalRules
