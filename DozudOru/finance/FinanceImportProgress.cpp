/*
 * Builds a widget with two stacked blocks, one for an import that is running and one for its
 * outcome, and switches between them from the job it is handed. The constructor creates the fixed
 * widgets once and leaves their changing texts empty; showJob then fills them on each call and
 * hides the block that does not apply. The progress bar is the exception, as it is replaced
 * whenever its whole percentage changes. The widget does not act on its buttons itself but passes
 * the clicks on as signals.
 */
#include "DozudOru/finance/FinanceImportProgress.h"

#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/FinanceImportPlan.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Sync.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceImportStatus;

namespace finance_import_progress {

// The layout is installed on the owner at once, so widgets added to it later become the owner's
// children.
QVBoxLayout* column(QWidget* owner)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    return layout;
}

}  // namespace finance_import_progress

// The members start without a parent and get one when the layouts below take them in. Neither
// block is hidden here, so showJob has to run before the widget makes sense on screen.
FinanceImportProgress::FinanceImportProgress(QWidget* parent)
    : QWidget(parent),
      running_(new QWidget),
      progressText_(ThemedText::label({}, TypeScale::Style::body, Theme::text())),
      barSlot_(new QVBoxLayout),
      offline_(new QWidget),
      outcome_(new QWidget),
      title_(ThemedText::label({}, TypeScale::Style::title3, Theme::text())),
      result_(ThemedText::label({}, TypeScale::Style::subheadline, Theme::textMuted())),
      review_(new QPushButton)
{
    namespace c = finance_import_progress;
    setObjectName(QStringLiteral("finance.import.progress"));
    auto* layout = c::column(this);
    const int pad = int(Theme::Space::l);
    // Replaces the zero margins from column(), so that only the outermost layout is padded.
    layout->setContentsMargins(pad, pad, pad, pad);

    QVBoxLayout* running = c::column(running_);
    progressText_->setObjectName(QStringLiteral("finance.import.progressText"));
    // Digits of equal width keep the text from shifting as the counts go up.
    progressText_->setFont(MonospacedDigits::of(progressText_->font()));
    running->addWidget(progressText_);
    barSlot_->setContentsMargins(0, 0, 0, 0);
    running->addLayout(barSlot_);
    auto* notice = new QHBoxLayout(offline_);
    notice->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setPixmap(SymbolTable::icon(u"wifi.slash", Theme::warning()).pixmap(14, 14));
    notice->addWidget(icon, 0, Qt::AlignTop);
    notice->addWidget(ThemedText::label(L10n::Sync::requiresConnection(), TypeScale::Style::footnote, Theme::warning()), 1);
    offline_->setObjectName(QStringLiteral("finance.import.offline"));
    running->addWidget(offline_);
    layout->addWidget(running_);

    QVBoxLayout* outcome = c::column(outcome_);
    title_->setFont(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold));
    title_->setObjectName(QStringLiteral("finance.import.outcome"));
    outcome->addWidget(title_);
    result_->setObjectName(QStringLiteral("finance.import.result"));
    outcome->addWidget(result_);
    review_->setObjectName(QStringLiteral("finance.import.toReview"));
    ZazorButtonRoles::set(review_, ZazorButtonRole::primary);
    connect(review_, &QPushButton::clicked, this, &FinanceImportProgress::reviewAsked);
    outcome->addWidget(review_);
    auto* close = new QPushButton(L10n::Finance::Import::close());
    close->setObjectName(QStringLiteral("finance.import.close"));
    ZazorButtonRoles::set(close, ZazorButtonRole::secondary);
    connect(close, &QPushButton::clicked, this, &FinanceImportProgress::closeAsked);
    outcome->addWidget(close);
    layout->addWidget(outcome_);
    // Takes up the spare height, so whichever block is visible stays at the top.
    layout->addStretch(1);
}

void FinanceImportProgress::showJob(const Components::Schemas::FinanceImport& job, bool online)
{
    namespace I = L10n::Finance::Import;
    // Any status other than running, draft included, takes the outcome path.
    const bool running = job.status == FinanceImportStatus::running;
    running_->setVisible(running);
    outcome_->setVisible(!running);
    const QString done = QString::number(job.processed);
    const QString total = QString::number(job.rows);
    if (running) {
        progressText_->setText(I::progress({done, total}));
        // The bar is a finance bar of the rows saved so far.
        const int percent = int(FinanceImportPlan::progress(job) * 100);
        // The cast drops the fraction: a progress of 0.426 gives 42, and the bar stays untouched
        // until 43 is reached. Deleting the old bar also takes it out of barSlot_, so the slot
        // holds one bar at a time.
        if (percent != barPercent_) {
            delete bar_;
            bar_ = FinanceRows::bar(percent);
            bar_->setObjectName(QStringLiteral("finance.import.progressBar"));
            barSlot_->addWidget(bar_);
            barPercent_ = percent;
        }
        // Needs no reset on the outcome path, because the notice sits inside running_ and is
        // hidden with it.
        offline_->setVisible(!online);
        return;
    }
    switch (job.status) {
    case FinanceImportStatus::draft: title_->setText(I::statusRunning({done, total})); break;
    case FinanceImportStatus::done: title_->setText(I::done()); break;
    case FinanceImportStatus::cancelled: title_->setText(I::statusCancelled()); break;
    default: title_->setText(I::statusFailed()); break;
    }
    result_->setText(I::result({QString::number(job.created), QString::number(job.skipped)}));
    // With no records to review the button disappears; from one record on it shows the count.
    review_->setVisible(job.review >= 1);
    review_->setText(I::review(QString::number(job.review)));
}
