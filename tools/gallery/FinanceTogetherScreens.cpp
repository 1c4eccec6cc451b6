/*
 * Registers the gallery's screens for shared budgets and debts: the Together block, a budget's
 * panel, its invite and settings forms, and the debts with their form. The builders are stored
 * during static initialisation and called later by Gallery::render, each time with a fresh
 * workspace. Most of them set canned answers, through answerHome or answerTogether, then load the
 * model and return a widget built on it. Parts of the panel appear only on later turns of the
 * event loop, so states that need a click or another tab queue that work, and it runs while
 * Gallery::render lets the screen settle.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceDebtSheet.h"
#include "DozudOru/finance/FinanceDebtsSection.h"
#include "DozudOru/finance/FinanceShareCreateSheet.h"
#include "DozudOru/finance/FinanceShareInviteSheet.h"
#include "DozudOru/finance/FinanceSharePanel.h"
#include "DozudOru/finance/FinanceShareSettingsSheet.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/finance/FinanceTogetherSection.h"
#include "DozudOru/tests/finance/FinanceTogetherFixtures.h"
#include "design-system/Theme.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace finance_together_screens {

namespace t = finance_together_fixtures;

// Gives a section, which is only part of a screen, a painted background and a margin. The returned
// frame becomes the content's parent, and Gallery::render owns the frame. The stretch below the
// content keeps it at the top of a taller picture.
QWidget* framed(QWidget* content)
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

namespace f = finance_fixtures;

// A budget of three the gallery user keeps, with its summary, records,
// shared account and a settlement; `owner` says whose it is.
void answerHome(GalleryService& service, bool owner)
{
    // The summary balances by hand. The three active members put in 3000000, 1200000 and 0,
    // together 4200000, and each one's part is 1400000. So u2 still owes 200000 and u3 owes
    // 1400000, and those two transfers bring the gallery user's 3000000 back down to 1400000. The
    // invited member and the one who left are in the budget but not in the summary.
    t::answerTogether(
        service,
        {t::shareJson("s1", "Home",
                      {t::memberJson("gallery", "active", "Me", 2), t::memberJson("u2", "active", "Dana Serikova", 1),
                       t::memberJson("u3", "active", "Aliya"), t::memberJson("u4", "invited", "Marat Abenov"),
                       t::memberJson("u5", "left", "Ivan")},
                      owner ? "gallery" : "u2", "weights")},
        t::fullSummaryJson({t::summaryMemberJson("gallery", "Me", "3000000", "1400000"),
                            t::summaryMemberJson("u2", "Dana Serikova", "1200000", "1400000"),
                            t::summaryMemberJson("u3", "Aliya", "0", "1400000")},
                           {t::transferJson("u2", "gallery", "200000"), t::transferJson("u3", "gallery", "1400000")},
                           R"("USDT@TRC20")"));
    // One record from each active member, with both kinds among them and one left without a note.
    service.answer(QStringLiteral("GET /api/v1/finance/shares/s1/operations"), 200,
                   f::pageJson({t::sharedOperationJson("o1", "gallery", "expense", "4500000", "Groceries"),
                                t::sharedOperationJson("o2", "u2", "income", "1000000"),
                                t::sharedOperationJson("o3", "u3", "expense", "1250000", "Utilities")}));
    service.answer(QStringLiteral("GET /api/v1/finance/shares/s1/accounts"), 200,
                   t::listJson({t::sharedAccountJson("a8", "gallery"), t::sharedAccountJson("a9", "u2", "Dana Serikova")}));
    // An earlier payment from u3 to the gallery user, in the same direction as one of the
    // transfers still open.
    service.answer(QStringLiteral("GET /api/v1/finance/shares/s1/settlements"), 200, f::pageJson({t::settlementJson("st1", "u3", "gallery", "500000")}));
    // The list mixes a current member, one who has left, someone new and a person with no name.
    // The order counts, as the "refused" invite state picks the second entry.
    service.answer(QStringLiteral("GET /api/v1/finance/shares/people"), 200,
                   t::listJson({t::personJson("u2", "Dana Serikova"), t::personJson("u5", "Ivan"),
                                t::personJson("u6", "Saule Nurlanovna", false), t::personJson("u7", nullptr)}));
}

// The debts cover both directions, with and without a note. The last argument marks d3 as repaid;
// d1 and d2 are open.
QList<QByteArray> galleryDebts()
{
    return {t::fullDebtJson("d1", "Dana Serikova", "owed_to_me", "500000"),
            t::fullDebtJson("d2", "Ivan", "i_owe", "1200000", "Dinner at the lake", true),
            t::fullDebtJson("d3", "Aliya", "owed_to_me", "9900", nullptr, false, true)};
}

// Clicks the button named `name` under `root` once it has been built (the
// panels build on a queued turn), trying for a few turns.
void clickOnceShown(QWidget* root, const QString& name, int turns = 10)
{
    // Each try is queued on root, so it runs after the events already waiting, and Qt drops it if
    // root is deleted first. The name is captured by value because the caller has returned by
    // then.
    QMetaObject::invokeMethod(
        root,
        [root, name, turns] {
            // A disabled button counts as not there yet. The first successful click ends the
            // chain; otherwise the next try gets one turn fewer, so the default of 10 means at
            // most ten looks. After the last one it gives up silently, and the picture shows the
            // panel unclicked.
            if (auto* button = root->findChild<QPushButton*>(name); button && button->isEnabled())
                button->click();
            else if (turns > 1)
                clickOnceShown(root, name, turns - 1);
        },
        Qt::QueuedConnection);
}

// Initialising this constant is what registers the screens, and its value is not used. The lambdas
// inside are only stored here; they touch the workspace when a picture is made.
const bool registered = [] {
    // The Together block: nothing shared yet; two budgets to pick from and
    // an invitation waiting for an answer.
    Gallery::add({QStringLiteral("finance-together"), {QStringLiteral("empty"), QStringLiteral("shares")},
                  QSize(620, 360),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Stays empty for the "empty" state. In "shares" the gallery user is active
                      // in s1 and s3 but only invited to s2, which is what makes s2 an invitation
                      // rather than a budget to pick.
                      QList<QByteArray> shares;
                      if (state == QLatin1String("shares"))
                          shares = {t::shareJson("s1", "Home", {t::memberJson("gallery", "active")}),
                                    t::shareJson("s3", "Summer trip to Almaty", {t::memberJson("gallery", "active")}),
                                    t::shareJson("s2", "Flat on Abay", {t::memberJson("u1", "active", "Dana Serikova"),
                                                                        t::memberJson("gallery", "invited")})};
                      // The answers go in before load(), which asks for them.
                      t::answerTogether(workspace.service(), shares);
                      FinanceTogetherModel& together = workspace.data().finance().together();
                      together.load();
                      // The section needs something to call when it wants to open a form. A
                      // picture has nowhere to show one, so the callback does nothing.
                      return framed(new FinanceTogetherSection(together, [](FinanceSheet) {}));
                  }});
    // The form that starts a shared budget.
    Gallery::add({QStringLiteral("finance-share-new"), {QStringLiteral("new")}, QSize(520, 380),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      // The form starts from nothing, so no answers are set and nothing is loaded.
                      return new FinanceShareCreateSheet(workspace.data().finance().together());
                  }});
    // One budget's panel: the owner's whole budget, a member's view of it,
    // somebody else's budget, and "Settled up" refused after the first of
    // its two records: the summary stays as it was, the reason above it.
    Gallery::add({QStringLiteral("finance-share-panel"),
                  {QStringLiteral("owner"), QStringLiteral("member-tab"), QStringLiteral("guest-of"),
                   QStringLiteral("settle-failed")},
                  QSize(620, 1100),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Every state except "guest-of" makes the gallery user the owner; there the
                      // owner is u2.
                      answerHome(workspace.service(), state != QLatin1String("guest-of"));
                      const QString settlements = QStringLiteral("POST /api/v1/finance/shares/s1/settlements");
                      // "Settled up" sends one settlement for each open transfer. The one from u3
                      // matches this text in its body and gets 500, while the one from u2 gets the
                      // 201 below, so the settling stops halfway. The text has to match the
                      // request's JSON exactly, without spaces. The answers are set for all
                      // states, but only "settle-failed" clicks.
                      workspace.service().answerWhenBodyHas(settlements, R"("fromUserId":"u3")", 500, "{}");
                      // The accepted record repeats the summary's first transfer, 200000 from u2
                      // to the gallery user.
                      workspace.service().answer(settlements, 201, t::settlementJson("st2", "u2", "gallery", "200000"));
                      FinanceTogetherModel& together = workspace.data().finance().together();
                      together.load();
                      auto* section = new FinanceTogetherSection(together, [](FinanceSheet) {});
                      // The settle button is not there yet when the section has just been
                      // constructed, so the click has to wait for it.
                      if (state == QLatin1String("settle-failed"))
                          clickOnceShown(section, QStringLiteral("finance.share.settle"));
                      // Dana's tab, once the panel is there.
                      if (state == QLatin1String("member-tab")) {
                          // Does nothing while there is no panel, so it can be called too early
                          // and as often as needed.
                          const auto pick = [section] {
                              if (auto* panel = section->findChild<FinanceSharePanel*>())
                                  panel->setTab(QStringLiteral("u2"));
                          };
                          pick();
                          // The panel is built after the model's change has been announced, so
                          // picking the tab inside the signal would come too soon; queuing it puts
                          // it on a later turn. It runs after every change, which brings u2's tab
                          // back if the panel is built again. With section as the context, the
                          // connection ends when the section is deleted.
                          QObject::connect(&together, &FinanceTogetherModel::changed, section, [pick] {
                              QMetaObject::invokeMethod(qApp, pick, Qt::QueuedConnection);
                          });
                      }
                      return framed(section);
                  }});
    // Inviting into a budget, and its settings under each rule.
    Gallery::add({QStringLiteral("finance-share-invite"), {QStringLiteral("people"), QStringLiteral("refused")},
                  QSize(520, 480),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The refusal is prepared for both states but reached only by "refused",
                      // which sends an invitation.
                      answerHome(workspace.service(), true);
                      workspace.service().answer(QStringLiteral("POST /api/v1/finance/shares/s1/invite"), 409,
                                                 R"({"error":{"code":"share_full","message":"full"}})");
                      FinanceTogetherModel& together = workspace.data().finance().together();
                      together.load();
                      together.loadPeople();
                      // Inviting needs a loaded list with at least two people, since index 1 is
                      // read. With fewer, the form is shown without the refusal instead of reading
                      // past the end.
                      auto* sheet = new FinanceShareInviteSheet(together, QStringLiteral("s1"));
                      // The budget is full: the refusal under the list.
                      if (state == QLatin1String("refused") && together.people().size() > 1)
                          sheet->invite(together.people()[1]);
                      return sheet;
                  }});
    // The weights rule comes from the fixture in answerHome, not from the state's name, which the
    // builder ignores. A state for another rule would need its own answer.
    Gallery::add({QStringLiteral("finance-share-settings"), {QStringLiteral("weights")}, QSize(560, 600),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      answerHome(workspace.service(), true);
                      FinanceTogetherModel& together = workspace.data().finance().together();
                      together.load();
                      return new FinanceShareSettingsSheet(together, QStringLiteral("s1"));
                  }});
    // The debts: none yet, and open ones beside a repaid one.
    Gallery::add({QStringLiteral("finance-debts"), {QStringLiteral("empty"), QStringLiteral("list")}, QSize(620, 360),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      t::answerTogether(workspace.service(), {});
                      // Both branches of the conditional need the same type, so the empty list is
                      // written out in full; bare braces would not compile there.
                      workspace.service().answer(QStringLiteral("GET /api/v1/finance/debts"), 200,
                                                 f::pageJson(state == QLatin1String("list") ? galleryDebts()
                                                                                            : QList<QByteArray>{}));
                      FinanceTogetherModel& together = workspace.data().finance().together();
                      together.load();
                      return framed(new FinanceDebtsSection(together, [](FinanceSheet) {}));
                  }});
    // The debt form: a new debt, and a repaid one to reopen.
    Gallery::add({QStringLiteral("finance-debt"), {QStringLiteral("new"), QStringLiteral("repaid")}, QSize(560, 640),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The form takes the whole finance model, not only the shared part, so the
                      // personal finance answers are set as well and load() is called on that
                      // model.
                      f::answerLoad(workspace.service());
                      answerHome(workspace.service(), true);
                      AppData& data = workspace.data();
                      data.finance().load();
                      // Left empty, it opens the form for a new debt. The repaid one is parsed
                      // from its own JSON, so it shares only the id, name and direction with d3 in
                      // galleryDebts, not the amount or the note.
                      std::optional<FinanceTogetherModel::Debt> debt;
                      if (state == QLatin1String("repaid"))
                          debt = FinanceTogetherModel::Debt::fromJson(
                              QJsonDocument::fromJson(t::fullDebtJson("d3", "Aliya", "owed_to_me", "990000",
                                                                      "Concert tickets", true, true))
                                  .object());
                      return new FinanceDebtSheet(data.finance(), debt);
                  }});
    return true;
}();

}  // namespace finance_together_screens
