/*
 * Builds the goal screens from JSON written in code. goal() and step() make the pieces, detailed()
 * and list() put them together, and answer() sets them on the fixture service and then makes the
 * application state. Each registered builder calls answer() before it makes its view, and adds or
 * replaces answers where a state needs others. The ids tie the fixtures together: account
 * "gallery", second person "u2", circle "c1", islands "s1" and "s2", savings account "a1".
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/goals/GoalMoneySheet.h"
#include "DozudOru/goals/GoalStepSheet.h"
#include "DozudOru/goals/GoalView.h"
#include "DozudOru/goals/GoalsView.h"
#include "DozudOru/goals/IslandGoalsSection.h"
#include "DozudOru/goals/NewGoalSheet.h"
#include "design-system/Theme.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace goals_screens {

// An empty `who` gives an empty list of assignees, not an entry with an empty id.
QJsonObject step(const QString& id, const QString& title, const QString& space, bool done, const QString& who = {})
{
    QJsonArray assignees;
    if (!who.isEmpty())
        assignees.append(QJsonObject{{"kind", "user"}, {"id", who}});
    return {{"itemId", id}, {"title", title}, {"spaceId", space}, {"assignees", assignees},
            {"done", done}, {"createdBy", "gallery"}};
}

// Only the viewer "helper" makes u2 the owner; with other viewers the goal belongs to the
// gallery's own account. The goal sits on island s1 and has no steps of its own until the caller
// inserts some.
QJsonObject goal(const QString& id, const QString& title, const QString& viewer, const QString& status, int done,
                 int total)
{
    QJsonObject json{{"id", id},         {"spaceId", "s1"},   {"ownerId", viewer == u"helper" ? "u2" : "gallery"},
                     {"title", title},   {"hideTitle", false}, {"status", status},
                     {"createdAt", "2026-01-01T00:00:00.000Z"}, {"viewer", viewer}, {"steps", QJsonArray()},
                     {"dueAt", "2026-06-30T18:59:00.000Z"}};
    // A total of 0 leaves out progress and contributions altogether, which is how a goal without
    // steps is made.
    if (total > 0) {
        json.insert("progress", QJsonObject{{"done", done}, {"total", total}});
        // The halves add up to `done` for odd numbers too: with 3 done, 3 / 2 is 1, so the account
        // has 2 and u2 has 1.
        json.insert("contributions", QJsonArray{QJsonObject{{"userId", "gallery"}, {"done", done - done / 2}},
                                                QJsonObject{{"userId", "u2"}, {"done", done / 2}}});
    }
    return json;
}

// The goal of the detail: steps on two islands, two people, savings.
QJsonObject detailed(const QString& viewer, const QString& status)
{
    // The 3 of 5 must match the steps below, where i1, i2 and i3 are done; change both together.
    QJsonObject json = goal("g1", "Pass IELTS by summer", viewer, status, 3, 5);
    json.insert("circleId", "c1");
    json.insert("steps", QJsonArray{step("i1", "Book the exam date", "s1", true, "gallery"),
                                    step("i2", "Find a speaking partner", "s2", true, "u2"),
                                    step("i3", "Two mock tests a week", "s1", true),
                                    step("i4", "Buy the official guide", "s2", false, "u2"),
                                    step("i5", "Rest the day before", "s1", false)});
    // Saved is above the target by 500000, in keeping with `complete`. The account a1 is the one
    // in the finance answer of answer().
    json.insert("money", QJsonObject{{"target", QJsonObject{{"amount", "12000000"}, {"asset", "KZT"}}},
                                     {"saved", "12500000"}, {"accountId", "a1"}, {"complete", true}});
    return json;
}

// Sets the answers that the goal screens share, then fills the local store. The first data() call
// below makes the state for an account, so a guestData() call after this would give that same
// state.
void answer(GalleryWorkspace& workspace, const QJsonArray& goals)
{
    GalleryService& service = workspace.service();
    // The two members are the two people of the goals; u2 comes with an alias in place of a name.
    service.answer(QStringLiteral("GET /api/v1/circles"), 200,
                   R"({"items":[{"id":"c1","kind":"family","name":"Family","ownerId":"gallery","fundBalance":0,"seatsLimit":6,"members":[
                       {"userId":"gallery","role":"owner","status":"active","name":"Dana"},
                       {"userId":"u2","role":"member","status":"active","alias":"Aigerim"}]}]})");
    service.answerItems(QStringLiteral("GET /api/v1/goals"), goals);
    service.answer(QStringLiteral("GET /api/v1/finance"), 200,
                   R"({"profile":{"baseAsset":"KZT","monthStart":1},"accounts":[{"id":"a1","name":"Deposit","kind":"deposit",
                       "assets":[{"code":"KZT","opening":"0"}],"balances":[],"archived":false,"version":1,
                       "updatedAt":"2026-01-01T00:00:00.000Z"}],"categories":[],"objects":[],"institutions":[]})");
    // The islands are written straight into the store, because the workspace's sync engine brings
    // nothing in.
    Space home;
    home.id = QStringLiteral("s1");
    home.name = QStringLiteral("Home");
    home.kind = QStringLiteral("home");
    home.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    home.encMode = QStringLiteral("standard");
    // The copy keeps the kind and the encryption mode; id, name and owner are replaced, so this
    // island belongs to circle c1 and not to a user.
    Space dacha = home;
    dacha.id = QStringLiteral("s2");
    dacha.name = QStringLiteral("Dacha");
    dacha.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    workspace.data().store().saveSpaces({home, dacha});
    workspace.data().setModules({QStringLiteral("finance")});
}

// One goal for each look of a row. Only the first carries steps; the next three have just their
// counts, and the last, with a total of 0, has neither.
QJsonArray list()
{
    QJsonObject shared = goal("g2", "Repaint the dacha fence", "member", "open", 2, 5);
    shared.insert("circleId", "c1");
    QJsonObject hidden = goal("g3", "", "helper", "open", 1, 4);
    // Removes the key itself, so the goal arrives without a title and not with an empty one.
    hidden.remove("title");
    return {detailed("owner", "open"), shared, hidden, goal("g4", "Run a half marathon", "owner", "reached", 6, 6),
            goal("g5", "Learn to knit", "owner", "open", 0, 0)};
}

// Gives a part of a screen a filled background and margins. The stretch takes the spare height, so
// the content stays at the top and is not pulled over the whole picture.
QWidget* padded(QWidget* content)
{
    auto* frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->addWidget(content);
    layout->addStretch(1);
    return frame;
}

const bool registered = [] {
    // The goals screen: loading; its first load failed; none yet; the open
    // goals (own, shared, a helper's with the name hidden, reached, without
    // steps); the archive.
    Gallery::add({QStringLiteral("goals"),
                  {QStringLiteral("loading"), QStringLiteral("failed"), QStringLiteral("empty"), QStringLiteral("list"),
                   QStringLiteral("archive")},
                  QSize(560, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Set before answer(), which makes the application state, so that a request
                      // sent from then on already waits.
                      if (state == QLatin1String("loading"))
                          workspace.service().hold();
                      // The states "loading", "failed" and "empty" all get an empty list here;
                      // what sets the first two apart is the hold above and the 503 below.
                      answer(workspace, state == QLatin1String("list")      ? list()
                                        : state == QLatin1String("archive") ? QJsonArray{goal("a1", "Move to a new flat", "owner", "archived", 4, 4)}
                                                                            : QJsonArray());
                      // Must follow answer(): the later insert under the same key replaces the
                      // earlier one, so the other way round the 200 would win.
                      if (state == QLatin1String("failed"))
                          workspace.service().answer(QStringLiteral("GET /api/v1/goals"), 503, "{}");
                      auto* view = new GoalsView(workspace.data());
                      view->setArchive(state == QLatin1String("archive"));
                      return view;
                  }});
    // A goal's detail: its owner with savings reached; a helper; a reached
    // goal; a load that failed.
    Gallery::add({QStringLiteral("goal-detail"),
                  {QStringLiteral("owner"), QStringLiteral("helper"), QStringLiteral("reached"), QStringLiteral("failed")},
                  QSize(560, 1300),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      answer(workspace, list());
                      // The reached goal differs from the owner's only in its status: the steps
                      // stay at 3 of 5 and the savings are the same.
                      const QJsonObject shown = state == QLatin1String("helper")    ? detailed("helper", "open")
                                                : state == QLatin1String("reached") ? detailed("owner", "reached")
                                                                                    : detailed("owner", "open");
                      // The detail has a path of its own, which answer() does not cover; without
                      // this line it would be a 404. The failed state sends the same body, so the
                      // 500 alone makes the difference.
                      workspace.service().answer(QStringLiteral("GET /api/v1/goals/g1"),
                                                 state == QLatin1String("failed") ? 500 : 200,
                                                 QJsonDocument(shown).toJson(QJsonDocument::Compact));
                      // Comes after answer(), so that the finance request finds its fixture with
                      // account a1, which the goal's money names.
                      workspace.data().finance().load();
                      return new GoalView(workspace.data(), QStringLiteral("g1"));
                  }});
    // An island's goals on its screen.
    Gallery::add({QStringLiteral("island-goals"), {QStringLiteral("list"), QStringLiteral("none")}, QSize(520, 420),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The goals from goal() carry space s1, the island this section is made for.
                      answer(workspace, state == QLatin1String("list") ? list() : QJsonArray());
                      return padded(new IslandGoalsSection(workspace.data(), QStringLiteral("s1")));
                  }});
    // The new goal form with suggested steps; with an amount that cannot be saved.
    Gallery::add({QStringLiteral("goal-form"), {QStringLiteral("new"), QStringLiteral("bad-amount"), QStringLiteral("steps")},
                  QSize(520, 900),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      answer(workspace, list());
                      workspace.data().finance().load();
                      auto* sheet = new NewGoalSheet(workspace.data(), QStringLiteral("s1"), [](const auto&) {});
                      if (state == QLatin1String("bad-amount")) {
                          // The title field is taken as present from the start, so the text is set
                          // directly. The amount is left to the event loop and passed over if its
                          // field is not there by then.
                          sheet->findChild<QLineEdit*>(QStringLiteral("goalForm.title"))->setText(QStringLiteral("New bike"));
                          // With the sheet as context, the queued call is dropped if the sheet is
                          // deleted before it runs.
                          QMetaObject::invokeMethod(sheet, [sheet] {
                              if (auto* amount = sheet->findChild<QLineEdit*>(QStringLiteral("goal.money.amount")))
                                  amount->setText(QStringLiteral("12.345"));
                          }, Qt::QueuedConnection);
                      }
                      if (state == QLatin1String("steps")) {
                          // One set of suggested steps, each over its island.
                          QMetaObject::invokeMethod(sheet, [sheet] {
                              // The click also waits for the event loop, so the builder has
                              // returned the sheet by the time the steps are suggested.
                              sheet->findChild<QPushButton*>(QStringLiteral("goalForm.suggest"))->click();
                          }, Qt::QueuedConnection);
                      }
                      return sheet;
                  }});
    Gallery::add({QStringLiteral("goal-step"), {QStringLiteral("owner"), QStringLiteral("helper")}, QSize(480, 360),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      answer(workspace, list());
                      // The flag is true for a helper. The callback finishes at once and keeps
                      // nothing, so a press of the save button changes no fixture.
                      return new GoalStepSheet(workspace.data(), state == QLatin1String("helper"), QStringLiteral("s2"),
                                               [](Components::Schemas::NewGoalStep) -> QCoro::Task<> { co_return; });
                  }});
    Gallery::add({QStringLiteral("goal-money"), {QStringLiteral("edit"), QStringLiteral("add")}, QSize(480, 440),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      answer(workspace, list());
                      workspace.data().finance().load();
                      QJsonObject shown = detailed("owner", "open");
                      // Without its money the goal has no target yet, which is the case of adding
                      // one; "edit" keeps the 12000000 target and what is saved.
                      if (state == QLatin1String("add"))
                          shown.remove("money");
                      return new GoalMoneySheet(workspace.data(), Components::Schemas::Goal::fromJson(shown),
                                                [](Components::Schemas::Goal) -> QCoro::Task<> { co_return; });
                  }});
    return true;
}();

}  // namespace goals_screens
