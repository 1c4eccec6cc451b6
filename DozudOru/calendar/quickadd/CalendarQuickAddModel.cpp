/*
 * Holds the form as one State value and moves it from one settled form to the next. Public setters
 * hand an edit to update(), which keeps a snapshot and lets react() compare it field by field and
 * call the matching reaction. Reactions write to state_ directly or through a nested update().
 * Derived values are computed from the state by QuickAddRules at each call; the last form interval
 * is kept, so that its change can be noticed. With a timeline draft, title and interval flow out
 * to it and its interval flows back through onDraftInterval(). The time, interval and draft
 * reactions do nothing until appear() has initialized the form.
 */
#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/calendar/quickadd/QuickAddRules.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "l10n/generated/Item.h"
#include "platform/clock/Clock.h"

#include <QtCore/QSettings>

#include <algorithm>
#include <tuple>

CalendarQuickAddModel::CalendarQuickAddModel(QuickAddOpening opening, AppData& data, ZazorClient client,
                                             std::optional<QString> me, Calendar calendar, QObject* parent)
    : QObject(parent), opening_(std::move(opening)), data_(data), client_(std::move(client)), me_(std::move(me)),
      calendar_(std::move(calendar))
{
    // Both times need a value before formInterval() is called below; appear() replaces them.
    state_.time = state_.endTime = data_.clock().now();
    if (opening_.timelineDraft)
        connect(opening_.timelineDraft.data(), &CalendarQuickAddRequest::intervalChanged, this,
                &CalendarQuickAddModel::onDraftInterval);
    // This is the starting point for react(): an interval counts as changed when it differs from
    // this one.
    lastInterval_ = formInterval();
    // The place row comes and goes with the pixel world while the sheet is open.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &CalendarQuickAddModel::changed);
}

// ---- Derived ----------------------------------------------------------------

bool CalendarQuickAddModel::pixelWorld() const
{
    return UserDefaults::standard().value(QStringLiteral("world.pixel.enabled"), false).toBool();
}

std::optional<Space> CalendarQuickAddModel::chosenSpace() const
{
    // The result is empty when the id matches none of the offered spaces. isPrivateSpace() then
    // answers false and loadPeople() clears its lists.
    for (const Space& space : opening_.spaces) {
        if (space.id == state_.spaceId)
            return space;
    }
    return std::nullopt;
}

bool CalendarQuickAddModel::isPrivateSpace() const
{
    const std::optional<Space> space = chosenSpace();
    return space && space->encMode == QLatin1String("private");
}

DueFromTitle::Result CalendarQuickAddModel::reading() const
{
    return QuickAddRules::reading(state_, opening_.day, calendar_);
}

std::optional<CalendarInterval> CalendarQuickAddModel::formInterval() const
{
    return QuickAddRules::formInterval(state_, opening_.day, calendar_);
}

QString CalendarQuickAddModel::whenText() const
{
    return QuickAddRules::whenText(state_, opening_.day, hasDraft(), calendar_);
}

bool CalendarQuickAddModel::canSave() const
{
    return QuickAddRules::canSave(state_, opening_.day, calendar_);
}

bool CalendarQuickAddModel::scheduleValid() const
{
    return QuickAddRules::scheduleValid(state_.schedule);
}

bool CalendarQuickAddModel::isCompact() const
{
    return hasDraft() && !state_.created && state_.detent != State::Detent::large;
}

std::optional<Recurrence> CalendarQuickAddModel::effectiveRecurrence() const
{
    // An empty recurrence has two meanings that hasChosenRepeat keeps apart. After the user picks
    // a preset without a rule the result is empty even if the title reads as weekly; before any
    // choice the title's weekly rule is returned.
    return state_.hasChosenRepeat ? state_.recurrence : reading().recurrence;
}

// ---- Life -------------------------------------------------------------------

void CalendarQuickAddModel::appear()
{
    // Remembered to tell below whether the edit changed the place, in which case onSpaceChange()
    // has started loadPeople() and a second load would be wasted.
    const QString before = state_.spaceId;
    if (!state_.initialized) {
        update([this](State& s) {
            // Set in the same edit as the place, so that onSpaceChange(), which runs after the
            // edit, already finds the form initialized and loads the people.
            s.initialized = true;
            s.scheduled = opening_.initiallyScheduled;
            s.type = opening_.initialType;
            if (opening_.preferredSpace)
                s.spaceId = *opening_.preferredSpace;
            else
                s.spaceId = opening_.spaces.isEmpty() ? QString() : opening_.spaces.first().id;
            s.time = QuickAddRules::firstStart(opening_.initialStart, opening_.day, calendar_);
            // The end is taken from the opening, else from the draft's interval, else set one hour
            // after the start. The last case reads s.time, so the start must be written first: a
            // start of 14:00 gives 15:00.
            if (opening_.initialEnd)
                s.endTime = *opening_.initialEnd;
            else if (opening_.timelineDraft && opening_.timelineDraft->interval())
                s.endTime = opening_.timelineDraft->interval()->end();
            else
                s.endTime = s.time.addSecs(3600);
            s.assignees = opening_.initialAssignees;
        });
    }
    loadFilesConfig();
    // A first choice of place has loaded its people already.
    if (state_.spaceId == before)
        loadPeople();
}

// ---- The one path of every change ------------------------------------------

void CalendarQuickAddModel::update(const std::function<void(State&)>& edit)
{
    if (reacting_) {
        // A reaction's own change: the running settle loop sees it.
        edit(state_);
        return;
    }
    // react() gets its own copy and advances it, so this snapshot still holds the state before the
    // edit. Comparing with it afterwards means that setting a field to the value it already has
    // signals nothing.
    const State seen = state_;
    edit(state_);
    react(seen);
    if (!(state_ == seen))
        Q_EMIT changed();
}

void CalendarQuickAddModel::react(State seen)
{
    // While this is set, a reaction that calls update(), as commitNewStep() does, only applies its
    // edit and neither starts a second loop nor signals. The limit of 16 rounds ends the loop even
    // if two reactions keep undoing each other.
    reacting_ = true;
    // Each reaction runs once per change of its field; a reaction's writes
    // are seen in the next round, until a round changes nothing.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        // Moves the remembered value forward before the reaction runs, so if the reaction writes
        // the same field again, the next round sees that as a new change.
        const auto changedField = [&any](auto& last, const auto& now) {
            if (last == now)
                return false;
            last = now;
            any = true;
            return true;
        };
        // The order of the checks matters. Choosing an event while "Due" is off makes onType()
        // switch it on, and since `scheduled` is compared after `type`, that switch is handled in
        // this same round. If nothing else moves, the second round finds no change and ends the
        // loop.
        if (changedField(seen.type, state_.type))
            onType();
        // Only the user's own switch of "Due" counts as choosing no repeat.
        // The first appearance turns it off for every sheet opened without a
        // time (the main window's, an intent's): taken as a choice, it would
        // drop the repeat of "water plants every friday" without a word.
        if (changedField(seen.scheduled, state_.scheduled) && seen.initialized == state_.initialized)
            onScheduled();
        // Copied first, because changedField() overwrites seen.spaceId with the new place before
        // onSpaceChange() can be told the old one.
        const QString oldSpace = seen.spaceId;
        if (changedField(seen.spaceId, state_.spaceId))
            onSpaceChange(oldSpace);
        if (changedField(seen.focus, state_.focus))
            onFocus();
        if (changedField(seen.detent, state_.detent))
            onDetent();
        // The created item is compared by id, so the same item with other contents does not run
        // onCreated() again.
        const std::optional<QString> seenCreated = seen.created ? std::optional<QString>(seen.created->id) : std::nullopt;
        const std::optional<QString> nowCreated = state_.created ? std::optional<QString>(state_.created->id) : std::nullopt;
        if (seenCreated != nowCreated) {
            seen.created = state_.created;
            any = true;
            if (nowCreated)
                onCreated();
        }
        if (changedField(seen.title, state_.title))
            onTitle();
        if (changedField(seen.time, state_.time))
            onTime();
        // Computed after the other reactions so that it includes what they wrote in this round. It
        // is compared with a member and not with `seen`, because the interval is derived and no
        // field of the state.
        const std::optional<CalendarInterval> interval = formInterval();
        if (changedField(lastInterval_, interval))
            onFormInterval(interval);
        // The appearance's own switch of `scheduled` was taken into `seen` in the first round
        // without a reaction. From the next round on, a switch counts as a choice again.
        seen.initialized = state_.initialized;
        if (!any)
            break;
    }
    reacting_ = false;
}

// ---- Reactions --------------------------------------------------------------

void CalendarQuickAddModel::onType()
{
    // Changing to an event switches "Due" on; changing to another type leaves the switch as it
    // stands.
    if (state_.type == ItemType::event)
        state_.scheduled = true;
}

void CalendarQuickAddModel::onScheduled()
{
    if (state_.scheduled)
        return;
    state_.schedule = std::nullopt;
    state_.recurrence = std::nullopt;
    // Marking the empty recurrence as chosen keeps effectiveRecurrence() from falling back to a
    // repeat that the title still names.
    state_.hasChosenRepeat = true;
}

void CalendarQuickAddModel::onSpaceChange(const QString& old)
{
    // Assignees chosen for one place do not carry over to another. The first choice, coming from
    // an empty id, keeps those the opening has set.
    if (!old.isEmpty())
        state_.assignees.clear();
    state_.area = QStringLiteral("house");
    // addPendingFile() accepts no files in a private space, so files picked before the move are
    // dropped too.
    if (isPrivateSpace())
        state_.files.clear();
    if (state_.initialized)
        loadPeople();
}

void CalendarQuickAddModel::onFocus()
{
    // Moving into a field enlarges the sheet of a draft, which also ends isCompact(). Losing the
    // focus does not shrink it again.
    if (hasDraft() && state_.focus)
        state_.detent = State::Detent::large;
}

void CalendarQuickAddModel::onDetent()
{
    // A step still being typed is stored when the sheet leaves its large form. commitNewStep()
    // also clears the focus, so onFocus() has no reason to enlarge the sheet again.
    if (state_.detent != State::Detent::large)
        commitNewStep();
}

void CalendarQuickAddModel::onCreated()
{
    commitNewStep();
    state_.detent = State::Detent::created;
    // The draft loses its interval once the item exists. onDraftInterval() ignores an empty
    // interval, so the form keeps its own times.
    if (opening_.timelineDraft)
        opening_.timelineDraft->setInterval(std::nullopt);
}

void CalendarQuickAddModel::onTitle()
{
    if (opening_.timelineDraft)
        opening_.timelineDraft->setTitle(state_.title);
}

void CalendarQuickAddModel::onTime()
{
    // A date in the title takes precedence, and then parseDay is left alone. Otherwise it follows
    // the chosen time: 14:30 on 5 March gives the start of 5 March.
    if (!state_.initialized || reading().due)
        return;
    state_.parseDay = calendar_.startOfDay(state_.time);
}

void CalendarQuickAddModel::onFormInterval(const std::optional<CalendarInterval>& interval)
{
    if (!state_.initialized || !opening_.timelineDraft)
        return;
    // An interval that came from the draft is not written back to it, which would start the
    // exchange between form and draft anew.
    if (opening_.timelineDraft->interval() != interval)
        opening_.timelineDraft->setInterval(interval);
}

void CalendarQuickAddModel::onDraftInterval()
{
    if (!state_.initialized || !opening_.timelineDraft)
        return;
    const std::optional<CalendarInterval> drawn = opening_.timelineDraft->interval();
    // Nothing is taken over from a draft without an interval or start, or when it merely echoes
    // what onFormInterval() has just written.
    if (!drawn || !drawn->start() || drawn == formInterval())
        return;
    update([this, drawn](State& s) {
        const DueFromTitle::Result read = QuickAddRules::reading(s, opening_.day, calendar_);
        if (read.due) {
            // The title is replaced below, so the repeat read from it is stored first, or it could
            // be lost with the old wording. A repeat the user has already chosen wins over the
            // title's.
            if (!s.hasChosenRepeat) {
                s.recurrence = read.recurrence;
                s.hasChosenRepeat = true;
            }
            s.title = read.title;
        }
        // Switching "Due" on makes onScheduled() return at once, so the repeat stored above
        // survives.
        s.scheduled = true;
        s.allDay = false;
        s.parseDay = calendar_.startOfDay(*drawn->start());
        s.time = *drawn->start();
        s.endTime = drawn->end();
    });
}

// ---- Form edits -------------------------------------------------------------

void CalendarQuickAddModel::setType(ItemType type)
{
    update([type](State& s) { s.type = type; });
}

void CalendarQuickAddModel::setTitle(const QString& title)
{
    update([&title](State& s) { s.title = title; });
}

void CalendarQuickAddModel::setVoiceActive(bool active)
{
    update([active](State& s) { s.voiceActive = active; });
}

void CalendarQuickAddModel::appendToTitle(const QString& dictated)
{
    update([&dictated](State& s) { s.title = QuickAddRules::appendedTitle(s.title, dictated); });
}

void CalendarQuickAddModel::submitTitle()
{
    update([](State& s) {
        s.showsDetails = true;
        // With a draft, this focus also enlarges the sheet through onFocus().
        s.focus = State::Field::newStep();
    });
}

void CalendarQuickAddModel::expand()
{
    setDetent(State::Detent::large);
}

void CalendarQuickAddModel::collapse()
{
    if (hasDraft() && !state_.created)
        setDetent(State::Detent::compact);
}

void CalendarQuickAddModel::setSpaceId(const QString& id)
{
    update([&id](State& s) { s.spaceId = id; });
}

void CalendarQuickAddModel::setScheduled(bool scheduled)
{
    update([scheduled](State& s) { s.scheduled = scheduled; });
}

void CalendarQuickAddModel::setAllDay(bool allDay)
{
    update([allDay](State& s) { s.allDay = allDay; });
}

void CalendarQuickAddModel::moveStart(const QDateTime& start)
{
    // movedStart() gets the old start and end before either is assigned, so both can be replaced
    // in one edit.
    update([&start](State& s) { std::tie(s.time, s.endTime) = QuickAddRules::movedStart(s.time, s.endTime, start); });
}

void CalendarQuickAddModel::setEndTime(const QDateTime& end)
{
    update([&end](State& s) { s.endTime = end; });
}

void CalendarQuickAddModel::setNotes(const QString& notes)
{
    update([&notes](State& s) { s.notes = notes; });
}

void CalendarQuickAddModel::setImportant(bool important)
{
    update([important](State& s) { s.important = important; });
}

void CalendarQuickAddModel::setReminder(const std::optional<QDateTime>& reminder)
{
    update([&reminder](State& s) { s.reminder = reminder; });
}

void CalendarQuickAddModel::setSchedule(const std::optional<Schedule>& schedule)
{
    update([&schedule](State& s) { s.schedule = schedule; });
}

void CalendarQuickAddModel::setFocus(const std::optional<State::Field>& focus)
{
    update([&focus](State& s) { s.focus = focus; });
}

void CalendarQuickAddModel::setDetent(State::Detent detent)
{
    update([detent](State& s) { s.detent = detent; });
}

void CalendarQuickAddModel::setShowsWhen(bool shows)
{
    update([shows](State& s) { s.showsWhen = shows; });
}

void CalendarQuickAddModel::setShowsDetails(bool shows)
{
    update([shows](State& s) { s.showsDetails = shows; });
}

void CalendarQuickAddModel::setCustomRepeat(bool shows)
{
    update([shows](State& s) { s.customRepeat = shows; });
}

void CalendarQuickAddModel::setArea(const QString& area)
{
    update([&area](State& s) { s.area = area; });
}

// ---- Steps ------------------------------------------------------------------

void CalendarQuickAddModel::setNewStep(const QString& text)
{
    update([&text](State& s) { s.newStep = text; });
}

void CalendarQuickAddModel::addStepTo(State& s) const
{
    // Blank text is ignored without a message. The two refusals below set a failure and leave the
    // typed text in place to be corrected.
    const QString text = s.newStep.trimmed();
    if (text.isEmpty())
        return;
    const ItemLimits& limits = data_.itemLimits();
    // Checked before adding, hence >=: with a limit of 3, a fourth step is refused. The length
    // check below lets a title of exactly the limit pass.
    if (s.steps.size() >= limits.maxSteps) {
        s.failure = L10n::Item::Card::stepsTooMany(limits.maxSteps);
        return;
    }
    if (text.size() > limits.maxStepTitleLength) {
        s.failure = L10n::Item::Card::stepTooLong(limits.maxStepTitleLength);
        return;
    }
    s.steps.append({QUuid::createUuid(), text});
    s.newStep.clear();
    // The focus stays on the field, so several steps can be entered in a row.
    s.focus = State::Field::newStep();
}

void CalendarQuickAddModel::addStep()
{
    update([this](State& s) { addStepTo(s); });
}

void CalendarQuickAddModel::commitNewStep()
{
    update([this](State& s) {
        if (s.focus == State::Field::newStep())
            addStepTo(s);
        // Has to come after addStepTo(), which sets the focus back to the new step when it
        // succeeds.
        s.focus = std::nullopt;
    });
}

void CalendarQuickAddModel::setStepTitle(const QUuid& id, const QString& title)
{
    update([&](State& s) {
        for (State::DraftStep& step : s.steps) {
            if (step.id == id)
                step.title = title;
        }
    });
}

void CalendarQuickAddModel::removeStep(const QUuid& id)
{
    update([&id](State& s) {
        // The removed step may hold the focus, so it is cleared in the same edit.
        s.focus = std::nullopt;
        s.steps.removeIf([&id](const State::DraftStep& step) { return step.id == id; });
    });
}

// ---- Repeat and people ------------------------------------------------------

void CalendarQuickAddModel::chooseRepeat(RepeatPreset preset)
{
    update([preset](State& s) {
        const std::optional<Recurrence> rule = preset.rule();
        // A preset without a rule stores an empty recurrence, which still counts as the user's
        // choice.
        s.recurrence = rule ? std::optional<Recurrence>(rule->withExtras(s.recurrence)) : std::nullopt;
        s.hasChosenRepeat = true;
    });
}

void CalendarQuickAddModel::setCustomRecurrence(const Recurrence& rule)
{
    update([&rule](State& s) {
        s.recurrence = rule;
        s.hasChosenRepeat = true;
    });
}

void CalendarQuickAddModel::toggleAssignee(Assignee::Kind kind, const QString& id)
{
    update([kind, &id](State& s) {
        const Assignee assignee{kind, id};
        // Removing works at the limit too, while adding one more there changes nothing and gives
        // no message.
        if (s.assignees.contains(assignee))
            s.assignees.removeAll(assignee);
        else if (s.assignees.size() < Assignee::limit)
            s.assignees.append(assignee);
    });
}

QString CalendarQuickAddModel::memberName(const FamilyCircleMember& member) const
{
    if (me_ && *me_ == member.userId)
        return L10n::Item::Card::assigneeMe();
    return BusyCircle::displayName(member);
}
