/*
 * Registers the habit screens of the gallery, built from made-up server replies. Control starts in
 * the initialiser of `registered`, which hands Gallery::add a name, a list of states, a size and a
 * builder for each screen. Apart from the guest state, a builder first turns its state into
 * replies through answerHabits(), then loads the model where it does so itself, and returns the
 * widget. habit() and mark() make the JSON those replies carry, and the card and form builders
 * pick habits by the same ids. Replies have to be set before anything is loaded.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/habits/HabitCardSheet.h"
#include "DozudOru/habits/HabitSetupSheet.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/habits/HabitsView.h"
#include "DozudOru/habits/TodayHabitsCard.h"
#include "ZazorKit/tasks/HabitMath.h"
#include "design-system/Theme.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QVBoxLayout>

namespace habits_screens {

QJsonObject habit(const QString& id, const QString& title, const QString& kind, const QString& icon, int target,
                  QStringList triggers = {}, bool archived = false)
{
    // Privacy is the same for every habit made here, so a screen that needs a shared habit needs a
    // new parameter or JSON of its own.
    QJsonObject privacy{{"mode", "me"},
                        {"people", QJsonArray()},
                        {"show", QJsonObject{{"name", true}, {"streak", true}, {"week", false}, {"slips", false}}}};
    // The space "s1" is the one the habit-form builder saves to the store, so the two ids have to
    // change together.
    QJsonObject json{{"id", id},           {"spaceId", "s1"},       {"title", title},
                     {"kind", kind},       {"icon", icon},          {"target", target},
                     {"plan", QJsonArray()}, {"privacy", privacy},  {"triggers", QJsonArray::fromStringList(triggers)},
                     {"createdAt", "2026-01-01T00:00:00.000Z"}, {"remindAt", "21:30"}};
    // A live habit lacks this key altogether rather than holding null; its presence is what sets
    // h9 apart.
    if (archived)
        json.insert("archivedAt", "2026-02-01T00:00:00.000Z");
    return json;
}

// Marks of the last `days` days up to today, by a pattern read from the oldest.
void mark(QJsonArray& marks, const QString& id, const QString& today, const QStringList& pattern,
          const QString& trigger = {})
{
    // The date comes from the position, counted back from the end. With the seven entries of h3,
    // index 0 gives 0 - 7 + 1 = -6, six days ago, and index 6 gives 0, today. An entry added at
    // the end therefore moves all the earlier ones a day back.
    for (int i = 0; i < pattern.size(); ++i) {
        // An empty entry is a day without a mark. It still takes up its place, since the date is
        // worked out from i and not from the marks added so far.
        if (pattern[i].isEmpty())
            continue;
        QJsonObject mark{{"habitId", id}, {"date", HabitMath::addDays(today, i - int(pattern.size()) + 1)},
                         {"value", pattern[i]}};
        // The trigger goes on slips alone: of the nine entries of h1, indexes 2 and 7 carry "after
        // work", while "none" and "held" go without.
        if (!trigger.isEmpty() && pattern[i] == QLatin1String("slip"))
            mark.insert("trigger", trigger);
        marks.append(mark);
    }
}

// Makes a pattern of equal days for mark(): repeat("none", 12) covers today and the eleven days
// before it.
QStringList repeat(const QString& value, int days)
{
    return QStringList(days, value);
}

// The habits page of a state: a user cutting down, quitting and building,
// with a friend's habit to support and one in the archive.
void answerHabits(GalleryWorkspace& workspace, const QString& state)
{
    GalleryService& service = workspace.service();
    // Set ahead of the check for "failed", so that state still has its circle and lacks just the
    // habits. Member u2 is the owner of the supported habit x1 below.
    service.answer(QStringLiteral("GET /api/v1/circles"), 200,
                   R"({"items":[{"id":"c1","kind":"family","name":"Family","ownerId":"u1","fundBalance":0,"seatsLimit":6,"members":[
                       {"userId":"u2","role":"member","status":"active","name":"Aigerim"}]}]})");
    if (state == QLatin1String("failed"))
        return;
    // Asked of the workspace's own habits model, so the marks end on the day that model counts as
    // today and not on a date worked out separately here.
    const QString today = workspace.data().habits().todayKey();
    QJsonArray habits;
    QJsonArray marks;
    QJsonArray supported;
    // Any other state that gets this far receives the full set, so a mistyped name shows the list
    // page instead of an error.
    if (state != QLatin1String("empty") && state != QLatin1String("archive-only")) {
        habits.append(habit("h1", "Evening snacks", "reduce", "food", 3, {"after work", "guests", "boredom"}));
        habits.append(habit("h2", "Smoking", "quit", "leaf", 0));
        habits.append(habit("h3", "Morning run", "build", "move", 3));
        habits.append(habit("h4", "Read before bed", "build", "book", 7));
        mark(marks, "h1", today, QStringList{"none", "none", "slip", "none", "held", "none", "none", "slip", ""},
             "after work");
        mark(marks, "h2", today, repeat("none", 12));
        // The last entry is empty, so today has no mark and the skip falls on yesterday. h4 below
        // is marked on each of its 34 days, today included.
        mark(marks, "h3", today, QStringList{"done", "", "done", "", "done", "skip", ""});
        mark(marks, "h4", today, repeat("done", 34));
        supported.append(QJsonObject{{"id", "x1"}, {"ownerId", "u2"}, {"kind", "build"}, {"icon", "water"},
                                     {"title", "Eight glasses of water"}, {"streak", 5},
                                     {"week", QJsonObject{{"used", 4}, {"limit", 7}}}, {"stage", "sprout"}});
        // The sparse case: no title, streak or week, and an owner, u9, who is not among the
        // circle's members above.
        supported.append(QJsonObject{{"id", "x2"}, {"ownerId", "u9"}, {"kind", "quit"}, {"icon", "phone"},
                                     {"stage", "bush"}});
    }
    // Shared by the full page and "archive-only", where it is the one habit and the marks stay
    // empty.
    if (state != QLatin1String("empty"))
        habits.append(habit("h9", "Late coffee", "reduce", "cloud", 2, {}, true));
    const QJsonObject page{{"habits", habits}, {"marks", marks}, {"supported", supported}, {"sprouts", QJsonArray()}};
    service.answer(QStringLiteral("GET /api/v1/habits"), 200, QJsonDocument(page).toJson(QJsonDocument::Compact));
}

QWidget* padded(QWidget* content)
{
    // The frame starts without a parent, so the caller takes it over. Adding the content to the
    // layout makes it the frame's child, and it is deleted along with the frame.
    auto* frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->addWidget(content);
    // Takes up the spare height, which keeps the content at the top.
    layout->addStretch(1);
    return frame;
}

// The lambda is called on the spot, so the screens are registered during static initialisation. No
// widget may be made at that point, as there is no QApplication yet; widgets are created inside
// the builders.
const bool registered = [] {
    // The habits screen: its first load failed; nothing yet; two sections,
    // a friend's habit and the archive; only an archived habit; a guest's.
    Gallery::add({QStringLiteral("habits"),
                  {QStringLiteral("failed"), QStringLiteral("empty"), QStringLiteral("list"),
                   QStringLiteral("archive-only"), QStringLiteral("guest")},
                  QSize(560, 1100),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Leaves before answerHabits(), so this state gets guest data and none of
                      // the replies above.
                      if (state == QLatin1String("guest"))
                          return new HabitsView(workspace.guestData());
                      answerHabits(workspace, state);
                      return new HabitsView(workspace.data());
                  }});
    // A habit's card: cutting down with a slip today and its triggers
    // asked; building; a habit the page does not hold.
    Gallery::add({QStringLiteral("habit-card"),
                  {QStringLiteral("reduce"), QStringLiteral("build"), QStringLiteral("missing")}, QSize(480, 1150),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The state picks the habit and not the page, so the replies are those of
                      // "list" each time. They come before load(), which asks for them.
                      answerHabits(workspace, QStringLiteral("list"));
                      AppData& data = workspace.data();
                      data.habits().load();
                      // "gone" is an id that answerHabits() never writes; every state but the
                      // first two ends up with it.
                      const QString id = state == QLatin1String("reduce")  ? QStringLiteral("h1")
                                         : state == QLatin1String("build") ? QStringLiteral("h4")
                                                                           : QStringLiteral("gone");
                      return new HabitCardSheet(data, id);
                  }});
    Gallery::add({QStringLiteral("habit-form"), {QStringLiteral("new"), QStringLiteral("edit-quit")}, QSize(480, 1200),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      answerHabits(workspace, QStringLiteral("list"));
                      AppData& data = workspace.data();
                      // The islands the form offers to grow the habit by.
                      Space home;
                      // Has to equal the spaceId that habit() writes, or the edited habit would
                      // belong to no space in the store.
                      home.id = QStringLiteral("s1");
                      home.name = QStringLiteral("Home");
                      home.kind = QStringLiteral("home");
                      home.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
                      home.encMode = QStringLiteral("standard");
                      data.store().saveSpaces({home});
                      std::optional<Components::Schemas::Habit> edited;
                      // Repeats the arguments of h2 in answerHabits(), so the record being edited
                      // agrees with the one on the page. For "new" the optional stays empty.
                      if (state == QLatin1String("edit-quit"))
                          edited = Components::Schemas::Habit::fromJson(habit("h2", "Smoking", "quit", "leaf", 0));
                      return new HabitSetupSheet(data, edited);
                  }});
    // Today's habits card: the invitation, and the day's rows.
    Gallery::add({QStringLiteral("today-habits"), {QStringLiteral("invite"), QStringLiteral("rows")}, QSize(460, 560),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The names are translated because answerHabits() does not know "invite" and
                      // would give it the full list.
                      answerHabits(workspace, state == QLatin1String("invite") ? QStringLiteral("empty")
                                                                               : QStringLiteral("list"));
                      AppData& data = workspace.data();
                      data.habits().load();
                      return padded(new TodayHabitsCard(data));
                  }});
    return true;
}();

}  // namespace habits_screens
