/*
 * Registers the gallery's personal finance screens: the main view, the record form, the other
 * forms and the Today card. During static initialisation a lambda hands Gallery a name, states, a
 * size and a builder for each screen; Gallery::render calls the builders later, for each state,
 * look and language, with a fresh GalleryWorkspace every time. Apart from the guest's view, a
 * builder first fills the workspace's fixture service with canned answers, then lets the model
 * load or queue records, and last returns the widget. Answers have to be in place before anything
 * requests them, and where two helpers answer the same route the later call is meant to win.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceAccountSheet.h"
#include "DozudOru/finance/FinanceBudgetSheet.h"
#include "DozudOru/finance/FinanceCategorySheet.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceObjectSheet.h"
#include "DozudOru/finance/FinanceOperationSheet.h"
#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/finance/TodayFinanceCard.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "design-system/Theme.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtWidgets/QVBoxLayout>

namespace finance_screens {

namespace f = finance_fixtures;

// Five records that differ in what a row has to show: spending and income with a category, a
// transfer with none, and a planned expense that has no category and is in USD, the one currency
// answerFinance gives a rate for.
QByteArray recentPage()
{
    // The id o3 is used again as the operationId of the route leg in answerFinance, so the two
    // have to change together.
    return f::pageJson({f::operationJson("o1", "expense", "1250000", "actual", "c1"),
                        f::operationJson("o2", "income", "45000000", "actual", "c3"),
                        f::operationJson("o3", "transfer", "500000", "actual", nullptr),
                        f::operationJson("o4", "expense", "320000", "actual", "c2"),
                        f::operationJson("o5", "expense", "9900", "planned", nullptr, "a2", "USD")});
}

// A month of spending in three categories, a salary, a planned payment and
// a budget near its limit.
void answerFinance(GalleryWorkspace& workspace, const QString& state)
{
    // The modules answer comes before the early returns below, so even the failed and loading
    // states have finance switched on. A state name with no branch here, such as "list", falls
    // through to the full month.
    GalleryService& service = workspace.service();
    service.answer(QStringLiteral("GET /api/v1/me/modules"), 200, R"({"modules":["finance"]})");
    // Nothing is answered for the finance routes in this state, which is how the first load comes
    // to fail.
    if (state == QLatin1String("failed"))
        return;
    // Holding the service, with no finance answers given, keeps the load unfinished while the
    // picture is taken.
    if (state == QLatin1String("loading")) {
        service.hold();
        return;
    }
    // Only the overview and the page of records depend on this flag. The rates, routes, budgets,
    // goals and imports below are answered alike for the empty state.
    const bool empty = state == QLatin1String("empty");
    service.answer(QStringLiteral("GET /api/v1/finance"), 200,
                   empty ? f::overviewJson({f::accountJson("a3", "Old card", "KZT", "0", true)}) : f::overviewJson());
    // The rate of 512.5 is the same number as the referenceRate in the route leg below; change one
    // and the leg's loss no longer follows from it.
    service.answer(QStringLiteral("GET /api/v1/finance/rates"), 200,
                   R"({"base":"KZT","rates":{"USD":{"rate":"512.5","source":"nbk"}}})");
    service.answer(QStringLiteral("GET /api/v1/finance/operations"), 200, empty ? f::pageJson({}) : recentPage());
    // The leg's figures belong together. 100000000 USDT units at six decimals are 100 USDT; at 505
    // they bring 50500 KZT, written 5050000 with two decimals. At the reference rate of 512.5 they
    // would have brought 7.5 more for each USDT, so the loss is 750 KZT, written 75000.
    QByteArray route = f::routeJson("r1", "USDT → Kaspi → service");
    // QByteArray::replace leaves the text alone when it finds no match, with no error. The fixture
    // must therefore spell the empty legs exactly like this, without spaces, or the route is shown
    // with no leg at all.
    route.replace(R"("legs":[])",
                  R"("legs":[{"operationId":"o3","at":"2026-03-05T10:00:00.000Z","kind":"transfer",)"
                  R"("sent":{"asset":"USDT","amount":"100000000"},"received":{"asset":"KZT","amount":"5050000"},)"
                  R"("rate":"505","referenceRate":"512.5","approximate":true,"feeInBase":"0","rateLossInBase":"75000"}])");
    // The total repeats the single leg's loss of 75000, and one unknown leg is added so that the
    // route has that to show too. This replacement also depends on the fixture's exact spelling
    // and member order.
    route.replace(R"("totalRateLossInBase":"0","unknownLegs":0)", R"("totalRateLossInBase":"75000","unknownLegs":1)");
    service.answer(QStringLiteral("GET /api/v1/finance/routes"), 200, "{\"items\":[" + route + "]}");
    // The progress is worked out by hand, and nothing here recomputes it. Spending 15700000 of
    // 20000000 leaves 4300000 and makes 78.5 percent, written 78, just under the threshold of 80,
    // so the level is still "ok". Over 12 days the rest gives 358333 a day. Edit one figure and
    // the others need the same care.
    service.answer(QStringLiteral("GET /api/v1/finance/budgets"), 200,
                   R"({"items":[{"id":"b1","name":"Food","period":"month","limit":{"amount":"20000000","asset":"KZT"},
                       "scope":"all","economy":true,"archived":false,"progress":{"from":"2026-03-01T00:00:00.000Z",
                       "to":"2026-04-01T00:00:00.000Z","spent":"15700000","left":"4300000","percent":78,"daysLeft":12,
                       "perDay":"358333","forecast":"0","level":"ok","threshold":80,"missing":[]},"version":4,
                       "createdAt":"2026-03-01T00:00:00.000Z","updatedAt":"2026-03-01T00:00:00.000Z"}]})");
    // The goal is tied to account a1 and stands at 21000000 of 30000000, which is 70 percent, so
    // complete stays false.
    service.answer(QStringLiteral("GET /api/v1/goals"), 200,
                   R"({"items":[{"id":"g1","spaceId":"s1","ownerId":"u1","title":"New bike","hideTitle":false,"steps":[],"status":"open",)"
                   R"("viewer":"owner","money":{"target":{"amount":"30000000","asset":"KZT"},"accountId":"a1",)"
                   R"("saved":"21000000","complete":false},"createdAt":"2026-03-01T00:00:00.000Z",)"
                   R"("updatedAt":"2026-03-01T00:00:00.000Z","version":1}]})");
    service.answer(QStringLiteral("GET /api/v1/finance/shares"), 200, R"({"items":[]})");
    // Builds one import as JSON. The row total is fixed at 240, so processed must not exceed it,
    // and for a finished import created and review should add up to it, as skipped and errors are
    // both 0.
    const auto import = [](const char* id, const char* status, int processed, int created, int review) {
        // The first piece is wrapped in QByteArray because id is a plain char pointer, and two
        // pointers cannot be joined with +.
        return QByteArray(R"({"id":")") + id + R"(","source":"monefy","fileName":"Monefy.Data.03-05-2026.csv","status":")" +
               status + R"(","rows":240,"processed":)" + QByteArray::number(processed) + R"(,"created":)" +
               QByteArray::number(created) + R"(,"skipped":0,"review":)" + QByteArray::number(review) +
               R"(,"errors":0,"createdAt":"2026-03-05T10:00:00.000Z","version":1})";
    };
    // One import is halfway, with 120 of 240 rows; the other is done, its 240 rows being 236
    // created and 4 left for review.
    service.answer(QStringLiteral("GET /api/v1/finance/imports"), 200,
                   "{\"items\":[" + import("im2", "running", 120, 0, 0) + "," + import("im1", "done", 240, 236, 4) + "]}");
    // Only these two states answer the creation of a record: 503 stands for a service that is
    // away, 422 for one that turns the record down.
    if (state == QLatin1String("pending") || state == QLatin1String("refused"))
        service.answer(QStringLiteral("POST /api/v1/finance/operations"), state == QLatin1String("pending") ? 503 : 422,
                       "{}");
}

// Two records made while the service was away.
void queueRecords(AppData& data)
{
    // The two drafts differ only in the note, so the picture has a queued record with a note
    // beside one without. The POST answer must be set before this runs, because createOperation is
    // called at once.
    FinanceOperationDraft taxi = f::draft();
    taxi.note = QStringLiteral("Taxi home");
    data.finance().createOperation(taxi);
    data.finance().createOperation(f::draft());
}

// The month's food budget near its limit or over it, and two of the
// month's records waiting for review.
void answerHotBudget(GalleryService& service, bool over)
{
    // The figures move together around the limit of 20000000. Over it, 22400000 spent is 112
    // percent and leaves -2400000; near it, 17600000 is 88 percent, past the threshold of 80, and
    // leaves 2400000.
    const QByteArray spent = over ? "22400000" : "17600000";
    // Answers a route that answerFinance has already answered, so this has to be called after it
    // and before the model loads.
    service.answer(QStringLiteral("GET /api/v1/finance/budgets"), 200,
                   R"({"items":[{"id":"b1","name":"Food","period":"month","limit":{"amount":"20000000","asset":"KZT"},)"
                   R"("scope":"all","economy":false,"archived":false,"progress":{"from":"2026-03-01T00:00:00.000Z",)"
                   R"("to":"2026-04-01T00:00:00.000Z","spent":")" +
                       spent + R"(","left":")" + (over ? "-2400000" : "2400000") + R"(","percent":)" +
                       (over ? "112" : "88") + R"(,"daysLeft":12,"perDay":"0","forecast":"0","level":")" +
                       (over ? "over" : "warn") +
                       R"(","threshold":80,"missing":[]},"version":4,)"
                       R"("createdAt":"2026-03-01T00:00:00.000Z","updatedAt":"2026-03-01T00:00:00.000Z"}]})");
    // The fixture gives records that need no review, so the flag is flipped in the text. If the
    // fixture spelled it differently, the replacement would do nothing and the card would have no
    // records to review.
    QByteArray review = f::operationJson("o6", "expense", "450000", "actual", "c1");
    review.replace(R"("needsReview":false)", R"("needsReview":true)");
    // A copy of the changed record keeps the review flag; only its id is replaced, since two
    // records in one page must not share an id. The replacement does not touch the first copy.
    QByteArray second = review;
    second.replace(R"("id":"o6")", R"("id":"o7")");
    service.answer(QStringLiteral("GET /api/v1/finance/operations"), 200,
                   f::pageJson({f::operationJson("o1", "expense", "1250000", "actual", "c1"), review, second}));
}

// Puts a card on a painted background with a margin, for content that is not a whole screen. The
// layout makes the frame the content's parent, so deleting the frame deletes both.
QWidget* padded(QWidget* content)
{
    auto* frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->addWidget(content);
    // The stretch takes the spare height, so the card keeps its own height at the top instead of
    // being pulled to the size of the picture.
    layout->addStretch(1);
    return frame;
}

// The value is never the point: initialising it runs the lambda before main. No application object
// exists yet at that time, so widgets may be created only inside the builders, which run later.
// Gallery keeps its list in a function's static, so it is ready whichever source file registers
// first.
const bool registered = [] {
    // The finance screen: loading; the first load failed; no account yet;
    // accounts with their month; records waiting on this device; records
    // the service refused; a guest's.
    Gallery::add({QStringLiteral("finance"),
                  {QStringLiteral("loading"), QStringLiteral("failed"), QStringLiteral("empty"), QStringLiteral("list"),
                   QStringLiteral("pending"), QStringLiteral("refused"), QStringLiteral("guest")},
                  QSize(640, 2200),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Returns before any answer is set, as the guest's view is built on
                      // guestData and not on the signed-in data.
                      if (state == QLatin1String("guest"))
                          return new FinanceView(workspace.guestData());
                      answerFinance(workspace, state);
                      AppData& data = workspace.data();
                      if (state == QLatin1String("pending") || state == QLatin1String("refused")) {
                          // For "refused", answerFinance has just set 422. The records have to be
                          // made while the service seems to be away, so 503 takes its place during
                          // queueRecords. The second answerFinance then puts the state's own
                          // answer back, and a later attempt to send meets 422; for "pending" it
                          // stays 503.
                          workspace.service().answer(QStringLiteral("POST /api/v1/finance/operations"), 503, "{}");
                          queueRecords(data);
                          answerFinance(workspace, state);
                      }
                      return new FinanceView(data);
                  }});
    // The record form: a new expense, a new transfer, a record to change.
    Gallery::add({QStringLiteral("finance-record"),
                  {QStringLiteral("expense"), QStringLiteral("transfer"), QStringLiteral("edit")}, QSize(620, 640),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The form needs accounts and categories whatever its own state is, so the
                      // full month is answered every time.
                      answerFinance(workspace, QStringLiteral("list"));
                      AppData& data = workspace.data();
                      data.finance().load();
                      using Components::Schemas::FinanceOperationKind;
                      if (state == QLatin1String("edit")) {
                          // The record goes through the same JSON parsing as one from the service,
                          // and its own kind is passed on so that the form opens to match it.
                          const auto operation = Components::Schemas::FinanceOperation::fromJson(
                              QJsonDocument::fromJson(f::operationJson("o1", "expense", "1250000")).object());
                          return new FinanceOperationSheet(data.finance(), operation, operation.kind);
                      }
                      // No record means a new one, and then the kind has to come from the state.
                      return new FinanceOperationSheet(data.finance(), std::nullopt,
                                                       state == QLatin1String("transfer") ? FinanceOperationKind::transfer
                                                                                          : FinanceOperationKind::expense);
                  }});
    // The account, category, object and budget forms, new and to change.
    Gallery::add({QStringLiteral("finance-forms"),
                  {QStringLiteral("account-new"), QStringLiteral("account-edit"), QStringLiteral("category"),
                   QStringLiteral("object"), QStringLiteral("budget-new"), QStringLiteral("budget-edit")},
                  QSize(580, 700),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      answerFinance(workspace, QStringLiteral("list"));
                      AppData& data = workspace.data();
                      data.finance().load();
                      if (state == QLatin1String("account-new"))
                          return new FinanceAccountSheet(data.finance(), std::nullopt);
                      if (state == QLatin1String("account-edit"))
                          return new FinanceAccountSheet(
                              data.finance(), Components::Schemas::FinanceAccount::fromJson(
                                                  QJsonDocument::fromJson(f::accountJson("a1", "Kaspi Gold", "KZT",
                                                                                         "25000000", false, "kaspi"))
                                                      .object()));
                      if (state == QLatin1String("category"))
                          return new FinanceCategorySheet(data.finance());
                      if (state == QLatin1String("object"))
                          return new FinanceObjectSheet(data.finance());
                      // Both budget states end here. For "budget-new" the optional stays empty,
                      // which the sheet takes as a new budget; "budget-edit" fills it with one
                      // limited to category c1, unlike the budget in answerFinance, which covers
                      // all spending.
                      std::optional<Components::Schemas::FinanceBudget> budget;
                      if (state == QLatin1String("budget-edit"))
                          budget = Components::Schemas::FinanceBudget::fromJson(QJsonDocument::fromJson(
                              R"({"id":"b1","name":"Food","period":"month","limit":{"amount":"20000000","asset":"KZT"},
                                  "scope":"category","categoryId":"c1","economy":true,"archived":false,
                                  "progress":{"from":"2026-03-01T00:00:00.000Z","to":"2026-04-01T00:00:00.000Z",
                                  "spent":"0","left":"0","percent":0,"daysLeft":12,"perDay":"0","forecast":"0",
                                  "level":"ok","threshold":80,"missing":[]},"version":4,
                                  "createdAt":"2026-03-01T00:00:00.000Z","updatedAt":"2026-03-01T00:00:00.000Z"})")
                                                                                    .object());
                      return new FinanceBudgetSheet(data.finance(), budget);
                  }});
    // Today's money card: no account yet; the month with a budget and a
    // plan; a budget near its limit and one over it, with records to review.
    Gallery::add({QStringLiteral("today-finance"),
                  {QStringLiteral("empty"), QStringLiteral("card"), QStringLiteral("warn"), QStringLiteral("over")},
                  QSize(460, 360),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Only "empty" is passed through; the other three states start from the full
                      // month.
                      answerFinance(workspace, state == QLatin1String("empty") ? state : QStringLiteral("list"));
                      // Replaces the calm budget and the recent records with the hot ones, so it
                      // has to stay between answerFinance and load().
                      if (state == QLatin1String("warn") || state == QLatin1String("over"))
                          answerHotBudget(workspace.service(), state == QLatin1String("over"));
                      AppData& data = workspace.data();
                      // The module list is set directly, before the card is built, so the card
                      // does not depend on the modules request having been answered.
                      data.setModules({QStringLiteral("finance")});
                      data.finance().load();
                      return padded(new TodayFinanceCard(data));
                  }});
    return true;
}();

}  // namespace finance_screens
