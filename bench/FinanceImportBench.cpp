/*
 * Times a hint toggle on a prepared preview sheet, and the building of option lists from the same
 * input. Both benchmarks start from a Fixture that joins an overview, loaded through the gallery
 * workspace's service, with a statement grown from a small fixture JSON by cloning one category
 * and one account. The Fixture runs the load in its constructor, since the baseline dereferences
 * the overview straight afterwards. All of this set-up stays outside the timed loops.
 */
#include "BenchApplication.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceImportPreviewSheet.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "testing/RunTask.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <benchmark/benchmark.h>

// One redraw of a statement preview with 500 file categories and 50 file
// accounts over an overview of 50 accounts and 80 categories, beside
// building every option list of that preview once in the same run. A
// redraw shows the lists it built for the overview before, so it costs far
// less than building them.
namespace finance_import_bench {

namespace f = finance_fixtures;
using FinanceImportPlan::PreviewCategory;

constexpr int fileCategories = 500;
// Also the number of accounts put in the overview, so a change here scales both the statement and
// the overview it is matched with.
constexpr int fileAccounts = 50;

QByteArray overview()
{
    QList<QByteArray> accounts;
    for (int i = 0; i < fileAccounts; ++i) {
        const QByteArray id = "a" + QByteArray::number(i);
        const QByteArray name = "Account " + QByteArray::number(i);
        accounts.append(f::accountJson(id.constData(), name.constData(), i % 2 ? "USD" : "KZT", "0"));
    }
    QByteArray json = f::overviewJson(accounts);
    QByteArrayList categories;
    // Every fourth category is income, which makes 20 income and 60 expense ones.
    for (int i = 0; i < 80; ++i)
        categories.append(R"({"id":"x)" + QByteArray::number(i) + R"(","name":"Category )" + QByteArray::number(i) +
                          R"(","kind":")" + (i % 4 ? "expense" : "income") +
                          R"(","origin":"user","archived":false,"version":1,"updatedAt":)" + f::at() + "}");
    // The new categories go in right after the opening bracket, and the added comma joins them to
    // the fixture's own. That list must therefore hold at least one category, or the text would
    // end in a comma before the bracket. The key must also be spelled exactly like this, because
    // replace() changes nothing when it finds no match.
    json.replace(R"("categories":[)", R"("categories":[)" + categories.join(',') + ",");
    return json;
}

Components::Schemas::FinanceImportPreview preview()
{
    QJsonObject json = QJsonDocument::fromJson(f::importPreviewJson(
                           R"({"id":"im1","source":"monefy","fileName":"big.csv","status":"draft","rows":9000,)"
                           R"("processed":0,"created":0,"skipped":0,"review":0,"errors":0,)"
                           R"("createdAt":"2026-03-05T10:00:00.000Z","version":1})"))
                           .object();
    // The second category and the second account serve as templates, so the fixture JSON must hold
    // at least two of each. Fields not set in the loops below keep the template's values in every
    // clone.
    const QJsonObject category = json["categories"].toArray()[1].toObject();
    const QJsonObject account = json["accounts"].toArray()[1].toObject();
    QJsonArray categories;
    for (int i = 0; i < fileCategories; ++i) {
        QJsonObject made = category;
        const QString key = QStringLiteral("k%1").arg(i);
        made["key"] = key;
        made["name"] = QStringLiteral("Statement category %1").arg(i);
        // Row counts cycle from 0 to 36, so some categories have no rows: 0, 37, 74 and so on.
        made["rows"] = i % 37;
        // toObject() returns a separate object, so the edited suggestion has to be stored back
        // into made. It repeats the key of its category, which keeps the two matched after
        // cloning.
        QJsonObject suggestion = made["suggestion"].toObject();
        suggestion["key"] = key;
        suggestion["newCategory"] = QJsonObject{{"name", made["name"]}};
        made["suggestion"] = suggestion;
        categories.append(made);
    }
    QJsonArray accounts;
    for (int i = 0; i < fileAccounts; ++i) {
        QJsonObject made = account;
        const QString key = QStringLiteral("fa%1").arg(i);
        made["key"] = key;
        made["asset"] = i % 2 ? "USD" : "KZT";
        QJsonObject suggestion = made["suggestion"].toObject();
        suggestion["key"] = key;
        made["suggestion"] = suggestion;
        accounts.append(made);
    }
    // Replaces the fixture's lists whole, so the statement holds just the clones, 500 and 50 of
    // them.
    json["categories"] = categories;
    json["accounts"] = accounts;
    return Components::Schemas::FinanceImportPreview::fromJson(json);
}

struct Fixture {
    GalleryWorkspace workspace;
    Components::Schemas::FinanceImportPreview statement = preview();

    Fixture()
    {
        benchApplication();
        // The service needs its answer in place before load() asks for the overview.
        f::answerLoad(workspace.service(), overview());
        runTask(workspace.data().finance().load());
    }
};

void BM_FinanceImportPreviewRedraw(benchmark::State& state)
{
    Fixture fixture;
    // Declared after the fixture, so it is destroyed before the workspace whose data it was given.
    FinanceImportPreviewSheet sheet(fixture.workspace.data(), fixture.statement, [](const QString&) {});
    sheet.prepare();
    bool on = false;
    for (auto _ : state) {
        // Each redraw follows a changed decision.
        on = !on;
        sheet.setHint(Components::Schemas::FinanceImportHintKey::fuel, on);
    }
}
BENCHMARK(BM_FinanceImportPreviewRedraw)->Unit(benchmark::kMillisecond);

// Baseline: every option list of the same preview, built once.
void BM_FinanceImportOptionListsBuiltOnce(benchmark::State& state)
{
    Fixture fixture;
    // The dereference relies on the load that the Fixture has already run.
    const auto& overview = *fixture.workspace.data().finance().overview();
    // One iteration builds 550 lists: 500 for the categories and 50 for the accounts.
    for (auto _ : state) {
        for (const PreviewCategory& category : fixture.statement.categories)
            benchmark::DoNotOptimize(FinanceImportPlan::targetOptions(category, overview));
        for (const auto& account : fixture.statement.accounts)
            benchmark::DoNotOptimize(FinanceImportPlan::accountOptions(account.asset, overview));
    }
}
BENCHMARK(BM_FinanceImportOptionListsBuiltOnce)->Unit(benchmark::kMillisecond);

}  // namespace finance_import_bench
