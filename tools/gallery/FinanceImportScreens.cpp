/*
 * Builds the gallery's pictures of importing a bank statement, reviewing its records and setting
 * up automatic recording. Every builder first answers the finance requests through one shared
 * helper, then loads the finance model, and after that makes its sheet, section or wizard. Later
 * states are reached by calling the widget's own steps, such as prepare, start and advance, in the
 * order a user would cause them. The JSON comes from the finance test fixtures, with extra fields
 * spliced into their text where a picture needs them.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceAutoSection.h"
#include "DozudOru/finance/FinanceAutoWizard.h"
#include "DozudOru/finance/FinanceImportPreviewSheet.h"
#include "DozudOru/finance/FinanceImportReviewSheet.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "design-system/Theme.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonDocument>
#include <QtWidgets/QVBoxLayout>

namespace finance_import_screens {

namespace f = finance_fixtures;

// Joins the JSON by hand, so status must be a plain word that needs no escaping. The id im1 also
// stands in the apply paths below. The rows, skipped and errors counts are fixed: with 240
// processed and 236 created, the 4 skipped make up the 240 rows.
QByteArray importJson(const char* status, int processed, int created, int review)
{
    return QByteArray(R"({"id":"im1","source":"monefy","fileName":"Monefy.Data.03-05-2026.csv","status":")") + status +
           R"(","rows":240,"processed":)" + QByteArray::number(processed) + R"(,"created":)" +
           QByteArray::number(created) + R"(,"skipped":4,"review":)" + QByteArray::number(review) +
           R"(,"errors":2,"from":"2025-09-01","to":"2026-03-05","createdAt":"2026-03-05T10:00:00.000Z","version":1})";
}

// A month of records, four accounts (the card with its digits) and a
// profile whose payments of no known card go to the card.
void answerFinance(GalleryWorkspace& workspace)
{
    GalleryService& service = workspace.service();
    // The account is spelled out as JSON text, and the next line adds a field the fixture has no
    // argument for.
    QByteArray kaspi = f::accountJson("a1", "Kaspi Gold", "KZT", "25000000", false, "kaspi");
    // Inserting at size() - 1 lands just before the closing brace: {"id":"a1"} has 11 bytes, so
    // the text goes in at 10. It starts with a comma because fields already come before it, and it
    // relies on the brace being the last byte.
    kaspi.insert(kaspi.size() - 1, R"(,"cards":["4400","1234"])");
    // One account has a long name and one an extra flag set, so the lists show more than the plain
    // case.
    QByteArray overview = f::overviewJson({kaspi, f::accountJson("a2", "Wallet", "USD", "120050"),
                                           f::accountJson("a4", "Deposit in Halyk Bank for the holidays", "KZT", "0"),
                                           f::accountJson("a3", "Old card", "KZT", "0", true)});
    // This works on the exact text of the fixture: if monthStart is no longer its object's last
    // field with the value 1, replace() changes nothing and no account is chosen. The a1 must be
    // the id of the account with the cards.
    overview.replace(R"("monthStart":1})", R"("monthStart":1,"autoAccountId":"a1"})");
    service.answer(QStringLiteral("GET /api/v1/me/modules"), 200, R"({"modules":["finance"]})");
    service.answer(QStringLiteral("GET /api/v1/finance"), 200, overview);
    service.answer(QStringLiteral("GET /api/v1/finance/rates"), 200, R"({"base":"KZT","rates":{}})");
    // The lists that these pictures do not show are answered with no items. The operations are not
    // answered here, so builders that need them set that path themselves.
    service.answer(QStringLiteral("GET /api/v1/finance/routes"), 200, R"({"items":[]})");
    service.answer(QStringLiteral("GET /api/v1/finance/budgets"), 200, R"({"items":[]})");
    service.answer(QStringLiteral("GET /api/v1/goals"), 200, R"({"items":[]})");
    service.answer(QStringLiteral("GET /api/v1/finance/shares"), 200, R"({"items":[]})");
    service.answer(QStringLiteral("GET /api/v1/finance/imports"), 200, R"({"items":[]})");
}

QByteArray reviewPage(bool empty)
{
    if (empty)
        return f::pageJson({});
    // The second record is marked as a repeat of o9, an id that is not on this page, so the record
    // it repeats is not in the list beside it.
    QByteArray repeat = f::operationJson("o2", "expense", "320000", "actual", "c2");
    repeat.insert(repeat.size() - 1, R"(,"duplicateOf":"o9")");
    return f::pageJson({f::operationJson("o1", "expense", "1250000", "actual", "c1"), repeat,
                        f::operationJson("o3", "income", "45000000", "actual", "c3")});
}

QWidget* padded(QWidget* content)
{
    auto* frame = new QWidget;
    // A plain widget does not fill its background by itself. With this set it paints its palette's
    // background role, and ContrastCheck takes that as the colour behind the section.
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->addWidget(content);
    // The stretch takes the spare height, so the content stays at the top instead of being pulled
    // tall.
    layout->addStretch(1);
    return frame;
}

// The builders are lambdas without captures, so each gets all it needs from the workspace and the
// state name.
const bool registered = [] {
    // The statement preview: deciding, a start the service refused, the
    // import running and its outcome.
    Gallery::add({QStringLiteral("finance-import"),
                  {QStringLiteral("preview"), QStringLiteral("refused"), QStringLiteral("running"),
                   QStringLiteral("done")},
                  QSize(640, 900),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The answers come before load(), which asks for them.
                      answerFinance(workspace);
                      AppData& data = workspace.data();
                      data.finance().load();
                      GalleryService& service = workspace.service();
                      // The answer to the apply request has to be set before start() below. The
                      // preview state also gets the done answer but does not start, so it stays
                      // unused. While running, 96 of 240 rows are processed, or 40 percent.
                      if (state == QLatin1String("refused"))
                          service.answer(QStringLiteral("POST /api/v1/finance/imports/im1/apply"), 422,
                                         R"({"error":{"code":"import_format","message":"no"}})");
                      else if (state == QLatin1String("running"))
                          service.answer(QStringLiteral("POST /api/v1/finance/imports/im1/apply"), 200,
                                         importJson("running", 96, 0, 0));
                      else
                          service.answer(QStringLiteral("POST /api/v1/finance/imports/im1/apply"), 200,
                                         importJson("done", 240, 236, 7));
                      // The preview is read from JSON by the app's own parser, around a draft
                      // import with the same id im1, so that start() asks for the path answered
                      // above.
                      const auto preview = Components::Schemas::FinanceImportPreview::fromJson(
                          QJsonDocument::fromJson(f::importPreviewJson(importJson("draft", 0, 0, 0))).object());
                      auto* sheet = new FinanceImportPreviewSheet(data, preview, [](const QString&) {});
                      sheet->prepare();
                      // The three states past the preview all start the import; the answer chosen
                      // above decides whether it is refused, running or done.
                      if (state != QLatin1String("preview"))
                          sheet->start();
                      return sheet;
                  }});
    // The records waiting for review, and none left.
    Gallery::add({QStringLiteral("finance-review"), {QStringLiteral("list"), QStringLiteral("empty")}, QSize(560, 560),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      answerFinance(workspace);
                      // Sets the path that answerFinance() leaves out, before the sheet loads its
                      // records.
                      workspace.service().answer(QStringLiteral("GET /api/v1/finance/operations"), 200,
                                                 reviewPage(state == QLatin1String("empty")));
                      AppData& data = workspace.data();
                      data.finance().load();
                      auto* sheet = new FinanceImportReviewSheet(data, std::nullopt);
                      sheet->load();
                      return sheet;
                  }});
    // Automatic recording: its section, the wizard's two pages, and the
    // cards page with digits it refused.
    Gallery::add({QStringLiteral("finance-auto"),
                  {QStringLiteral("section"), QStringLiteral("account"), QStringLiteral("cards"),
                   QStringLiteral("invalid")},
                  QSize(560, 640),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      answerFinance(workspace);
                      // An empty page of operations is enough, as these pictures are about
                      // accounts and cards.
                      workspace.service().answer(QStringLiteral("GET /api/v1/finance/operations"), 200, f::pageJson({}));
                      AppData& data = workspace.data();
                      data.finance().load();
                      // The section is a part of a larger page, so it gets a padded frame here;
                      // the wizard is returned as it is.
                      if (state == QLatin1String("section"))
                          return padded(new FinanceAutoSection(data));
                      auto* wizard = new FinanceAutoWizard(data);
                      wizard->prepare();
                      // The wizard opens on the account page, and one step takes it to the cards.
                      if (state != QLatin1String("account"))
                          wizard->advance();
                      if (state == QLatin1String("invalid")) {
                          // The first step has already led to the cards page. Five digits are then
                          // entered for a2, while the card numbers of a1 above have four, and the
                          // second advance() is refused, which leaves the wizard on this page with
                          // its error.
                          wizard->setCards(QStringLiteral("a2"), QStringLiteral("12345"));
                          wizard->advance();
                      }
                      return wizard;
                  }});
    return true;
}();

}  // namespace finance_import_screens
