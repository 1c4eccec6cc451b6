#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceShareCreateSheet.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/finance/FinanceTogetherSection.h"
#include "DozudOru/tests/finance/FinanceTogetherFixtures.h"
#include "design-system/Theme.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtWidgets/QVBoxLayout>

namespace {

namespace t = finance_together_fixtures;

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

const bool registered = [] {
    // The Together block: nothing shared yet; two budgets to pick from and
    // an invitation waiting for an answer.
    Gallery::add({QStringLiteral("finance-together"), {QStringLiteral("empty"), QStringLiteral("shares")},
                  QSize(620, 360),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      QList<QByteArray> shares;
                      if (state == QLatin1String("shares"))
                          shares = {t::shareJson("s1", "Home", {t::memberJson("gallery", "active")}),
                                    t::shareJson("s3", "Summer trip to Almaty", {t::memberJson("gallery", "active")}),
                                    t::shareJson("s2", "Flat on Abay", {t::memberJson("u1", "active", "Dana Serikova"),
                                                                        t::memberJson("gallery", "invited")})};
                      t::answerTogether(workspace.service(), shares);
                      FinanceTogetherModel& together = workspace.data().finance().together();
                      together.load();
                      return framed(new FinanceTogetherSection(together, [](FinanceSheet) {}));
                  }});
    // The form that starts a shared budget.
    Gallery::add({QStringLiteral("finance-share-new"), {QStringLiteral("new")}, QSize(520, 380),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      return new FinanceShareCreateSheet(workspace.data().finance().together());
                  }});
    return true;
}();

}  // namespace
