/*
 * Lets the user settle how a parsed statement becomes records, then starts the import and drives
 * it step by step. The sheet moves through three pages chosen by refresh: a spinner until the
 * finance overview is there, the decisions, and the progress once a job exists. Choices are held
 * in maps keyed by account and category, not in the widgets; each edit changes the map and calls
 * refresh, which writes the state back into the controls. start sends the maps as they stand, and
 * follow repeats the run request until the job stops. A generation counter retires a loop whose
 * sheet was hidden.
 */
#include "DozudOru/finance/FinanceImportPreviewSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceImportProgress.h"
#include "DozudOru/finance/FinanceImportText.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/FocusRing.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Finance.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>
#include <QtGui/QHideEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceAccountKind;
using Components::Schemas::FinanceImportCategoryDecision;
using Components::Schemas::FinanceImportHintKey;
using Components::Schemas::FinanceImportStatus;
using Components::Schemas::FinanceOverview;
using FinanceImportPlan::AccountDecision;
using FinanceImportPlan::CategoryDecision;
using FinanceImportPlan::Option;
using FinanceImportPlan::PreviewAccount;
using FinanceImportPlan::PreviewCategory;

namespace finance_import_preview {

// The order is shared with the kind box of an account row: its items are added from this list, and
// an index is turned back into a kind through it, so index 1 is cash in both places.
const QList<FinanceAccountKind> kinds = {FinanceAccountKind::card,    FinanceAccountKind::cash,
                                         FinanceAccountKind::deposit, FinanceAccountKind::loan,
                                         FinanceAccountKind::savings, FinanceAccountKind::crypto,
                                         FinanceAccountKind::other};

const QString dot = QStringLiteral(" · ");

QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& colour)
{
    QLabel* label = ThemedText::label(content, style, colour);
    label->setWordWrap(true);
    return label;
}

QLabel* header(const QString& content)
{
    QLabel* label = ThemedText::label(content, TypeScale::Style::headline, Theme::text());
    label->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
    return label;
}

// The review switch of a category: a capsule, filled with the warning
// colour while its records go to review.
class ReviewToggle : public QPushButton {
public:
    ReviewToggle() : QPushButton(L10n::Finance::Import::toReview())
    {
        setCheckable(true);
        setFont(TypeScale::font(TypeScale::Style::caption));
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Leaves 8 pixels at either side and 3 above and below: a text of 50 by 14 gives a button
        // of 66 by 20.
        return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 6};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel, so that the one-pixel outline lies fully inside the widget. A
        // button of 66 by 20 gives a box of 65 by 19 and a radius of 9.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = box.height() / 2;
        QColor fill = Qt::transparent;
        QColor edge = Theme::border().current();
        QColor ink = Theme::textMuted().current();
        if (isChecked()) {
            fill = Theme::warning().current();
            fill.setAlphaF(0.15);
            edge = Theme::warning().current();
            edge.setAlphaF(0.6);
            ink = Theme::text().current();
        }
        if (!isEnabled())
            ink.setAlphaF(0.5);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
        // The ring gets the box grown back to the widget's full size, 66 by 20 with radius 10 in
        // the same example.
        if (hasFocus())
            FocusRing::paint(painter, box.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// A chip with a remove button, on a capsule of the second surface.
class Chip : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surface2().current());
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

QString reasonText(Components::Schemas::FinanceImportReason reason)
{
    // The text key is put together from the raw value, so a new reason also needs an entry under
    // this prefix.
    return L10n::string(QStringLiteral("finance.import.reasons.") + toRaw(reason));
}

QString hintText(FinanceImportHintKey key)
{
    // Built like the reason's key: a new hint key needs its text under this prefix.
    return L10n::string(QStringLiteral("finance.import.hintKeys.") + toRaw(key));
}

QList<PreviewCategory> sorted(QList<PreviewCategory> categories)
{
    // Works on its own copy, most rows first. The sort is stable: categories with 5, 9 and 5 rows
    // come out as the 9, then the two 5s in the order they were given.
    std::stable_sort(categories.begin(), categories.end(),
                     [](const PreviewCategory& a, const PreviewCategory& b) { return a.rows > b.rows; });
    return categories;
}

// The footer's bar: the sheet's surface, faintly see-through, across every
// edge, with a hairline along its top.
class FooterBar : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor fill = Theme::surface().current();
        fill.setAlphaF(0.92);
        painter.fillRect(rect(), fill);
        painter.fillRect(QRect(0, 0, width(), 1), Theme::border().current());
    }
};

}  // namespace finance_import_preview

namespace p = finance_import_preview;

// Only the spinner page is made here. The other two are built by refresh when first needed, so
// their pointers have to be tested before use.
FinanceImportPreviewSheet::FinanceImportPreviewSheet(AppData& data, Preview preview,
                                                     std::function<void(QString)> onReview, QWidget* parent)
    : QWidget(parent),
      data_(data),
      preview_(std::move(preview)),
      onReview_(std::move(onReview)),
      pages_(new QStackedWidget),
      waiting_(ProgressSpinner::centred(nullptr, 28)),
      close_(new QPushButton(L10n::Finance::Import::close()))
{
    setObjectName(QStringLiteral("finance.import.preview"));
    setMinimumSize(480, 360);
    resize(640, 760);
    QLabel* title = ThemedText::label(L10n::Finance::Import::previewTitle(), TypeScale::Style::title3, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    close_->setObjectName(QStringLiteral("finance.import.dismiss"));
    // Hidden while the import runs, it still holds the title in the middle.
    QSizePolicy keepsPlace = close_->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    close_->setSizePolicy(keepsPlace);
    ZazorButtonRoles::set(close_, ZazorButtonRole::secondary);
    connect(close_, &QPushButton::clicked, this, [this] { SheetHost::dismissOrHide(this); });
    const int pad = int(Theme::Space::l);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(pad, pad, pad, 0);
    top->addWidget(close_);
    top->addWidget(title, 1, Qt::AlignCenter);
    // Balances the button, so that the title stands in the middle.
    top->addSpacing(close_->sizeHint().width());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addLayout(top);
    layout->addWidget(pages_, 1);
    waiting_->setObjectName(QStringLiteral("finance.import.waiting"));
    pages_->addWidget(waiting_);
    // A running import keeps the sheet up until it stops: the sheet drives
    // it and reloads the finance screen after. A start in flight only turns
    // Escape and the window's close button away; Close still closes.
    SheetWork::busyWhile(this, [this] { return running(); });
    SheetWork::keepsOpenWhile(this, [this] { return busy_; });
    // The order matters: the old option lists go first, otherwise refresh would hand them to the
    // pickers once more.
    connect(&data_.finance(), &FinanceModel::changed, this, [this] {
        dropStaleOptions();
        refresh();
    });
    connect(&data_, &AppData::changed, this, &FinanceImportPreviewSheet::refresh);
    // Runs before prepare has filled the maps. If the overview is already there, the rows are
    // built now and show the suggestions, which the decision getters fall back to.
    refresh();
}

FinanceImportPreviewSheet::~FinanceImportPreviewSheet() = default;

void FinanceImportPreviewSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    prepare();
    // Back on screen with a job still running: it is driven again.
    if (job_ && job_->status == FinanceImportStatus::running && !following_) {
        // Set before the loop starts, so that another show event cannot start a second one. The
        // new generation number also retires a loop left over from before. The task is not
        // awaited; it runs on by itself.
        following_ = true;
        follow(++generation_);
    }
}

void FinanceImportPreviewSheet::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The sheet went away: its job is left to the statement section.
    if (!event->spontaneous()) {
        ++generation_;
        following_ = false;
    }
}

void FinanceImportPreviewSheet::prepare()
{
    // Once only: a sheet that is hidden and shown again keeps the choices made so far.
    if (prepared_)
        return;
    prepared_ = true;
    // The maps start complete, with the suggestion for each key, so an untouched account or
    // category is still sent with a decision.
    for (const PreviewAccount& account : preview_.accounts)
        accounts_.insert(account.key, account.suggestion);
    for (const PreviewCategory& category : preview_.categories)
        categories_.insert(category.key, category.suggestion);
    // All hints offered by the preview start switched on.
    hints_.clear();
    for (const auto& hint : preview_.hints)
        hints_.append(hint.key);
    refresh();
}

AccountDecision FinanceImportPreviewSheet::accountDecision(const PreviewAccount& account) const
{
    // The suggestion stands in for a key without an entry, which is the case before prepare has
    // run.
    return accounts_.value(account.key, account.suggestion);
}

CategoryDecision FinanceImportPreviewSheet::categoryDecision(const PreviewCategory& category) const
{
    return categories_.value(category.key, category.suggestion);
}

// The pointer leads into preview_ and holds only as long as its list is left alone. An unknown key
// gives null, which the choosers treat as nothing to do.
const PreviewAccount* FinanceImportPreviewSheet::previewAccount(const QString& key) const
{
    for (const PreviewAccount& account : preview_.accounts) {
        if (account.key == key)
            return &account;
    }
    return nullptr;
}

const PreviewCategory* FinanceImportPreviewSheet::previewCategory(const QString& key) const
{
    for (const PreviewCategory& category : preview_.categories) {
        if (category.key == key)
            return &category;
    }
    return nullptr;
}

void FinanceImportPreviewSheet::chooseAccount(const QString& key, const QString& value)
{
    const PreviewAccount* account = previewAccount(key);
    const auto& overview = data_.finance().overview();
    // Without an overview a choice cannot be resolved, so it is dropped and the old decision
    // stays.
    if (!account || !overview)
        return;
    // The value is one the picker offers: "new", or "acc:" followed by an account's id. The plan
    // works out the whole new decision from it and from the present one.
    accounts_.insert(key, FinanceImportPlan::chooseAccount(*account, accountDecision(*account), value, *overview));
    refresh();
}

void FinanceImportPreviewSheet::chooseKind(const QString& key, FinanceAccountKind kind)
{
    const PreviewAccount* account = previewAccount(key);
    if (!account)
        return;
    // Edits a copy and puts it back, so the rest of the decision is kept. The kind box shows only
    // while the decision names no existing account.
    AccountDecision decision = accountDecision(*account);
    decision.kind = kind;
    accounts_.insert(key, decision);
    refresh();
}

void FinanceImportPreviewSheet::chooseTarget(const QString& key, const QString& value)
{
    const PreviewCategory* category = previewCategory(key);
    const auto& overview = data_.finance().overview();
    if (!category || !overview)
        return;
    // A new target may affect more than one field of the decision, so the plan returns a complete
    // one to replace the old.
    categories_.insert(key, FinanceImportPlan::applyTarget(*category, categoryDecision(*category), value, *overview,
                                                           L10n::Finance::Import::closeOnes()));
    refresh();
}

// The shared path for small edits: copy the decision, let the caller change it, store it, redraw.
// The callback runs before this returns and need not outlive the call. An unknown key changes
// nothing.
void FinanceImportPreviewSheet::editCategory(const QString& key, const std::function<void(CategoryDecision&)>& edit)
{
    const PreviewCategory* category = previewCategory(key);
    if (!category)
        return;
    CategoryDecision decision = categoryDecision(*category);
    edit(decision);
    categories_.insert(key, decision);
    refresh();
}

void FinanceImportPreviewSheet::removeObject(const QString& key)
{
    editCategory(key, [](CategoryDecision& decision) { decision.object.reset(); });
}

void FinanceImportPreviewSheet::removeTag(const QString& key)
{
    editCategory(key, [](CategoryDecision& decision) { decision.tag.reset(); });
}

void FinanceImportPreviewSheet::toggleReview(const QString& key)
{
    editCategory(key, [](CategoryDecision& decision) { decision.review = !decision.review; });
}

void FinanceImportPreviewSheet::setHint(FinanceImportHintKey key, bool on)
{
    // The check keeps a key from being listed twice, as the list goes into the request. Switching
    // off a key that is not there does nothing.
    if (on && !hints_.contains(key))
        hints_.append(key);
    else if (!on)
        hints_.removeAll(key);
    refresh();
}

void FinanceImportPreviewSheet::keepOwn()
{
    const auto& overview = data_.finance().overview();
    if (!overview)
        return;
    // Takes the present decisions along with the preview's categories and replaces the whole map,
    // so single choices made before go through the plan too.
    categories_ = FinanceImportPlan::allOwn(preview_.categories, categories_, *overview);
    refresh();
}

void FinanceImportPreviewSheet::allCorrect()
{
    // Works from the map alone and so depends on prepare having filled it.
    categories_ = FinanceImportPlan::allOk(categories_);
    refresh();
}

QCoro::Task<> FinanceImportPreviewSheet::start()
{
    // One request at a time, and none once a job exists. After a failure there is no job, so the
    // user can try again.
    if (busy_ || job_)
        co_return;
    failure_.reset();
    busy_ = true;
    refresh();
    QPointer<FinanceImportPreviewSheet> self(this);
    // The client and the body are taken before the first suspension and held by the coroutine, so
    // choices changed during the request do not alter what is sent.
    const ZazorClient client = data_.client();
    const auto body = FinanceImportPlan::body(accounts_, categories_, hints_, preview_);
    std::optional<Import> started;
    std::optional<QString> failure;
    try {
        started = co_await client.applyFinanceImport(preview_._import.id, body);
    } catch (...) {
        failure = FinanceImportText::message(std::current_exception());
    }
    // The sheet may have been closed during the request; from here on members are touched, so it
    // has to exist.
    if (!self)
        co_return;
    busy_ = false;
    failure_ = failure;
    if (started) {
        // Stored before the loop starts, because follow asks running(), which reads the job. If
        // the job comes back already stopped, the loop body is skipped and only the reload
        // follows.
        job_ = started;
        following_ = true;
        follow(++generation_);
    }
    refresh();
}

QCoro::Task<> FinanceImportPreviewSheet::follow(quint64 generation)
{
    // The sheet can be deleted at any suspension below, so it is reached through a QPointer, and
    // the clock and the finance model are kept as plain pointers taken while it surely exists.
    QPointer<FinanceImportPreviewSheet> self(this);
    Clock* clock = &data_.clock();
    FinanceModel* finance = &data_.finance();
    // True while the sheet exists and no newer loop or hide has come. A loop numbered 3 ends after
    // a hide makes the counter 4, also if showing the sheet again has made it 5 by then.
    const auto current = [&] { return self && self->generation_ == generation; };
    try {
        while (current() && running()) {
            // Pauses before each step, the first included.
            co_await clock->sleep(stepPause);
            // Asked after each wait, before the job or any other member is read again.
            if (!current())
                co_return;
            // Taken anew for each step, so a client replaced in the meantime is picked up.
            const ZazorClient client = data_.client();
            // C++ does not allow co_await inside a catch block, so the failure is only noted there
            // and the pause is made after it.
            bool failed = false;
            try {
                const Import step = co_await client.runFinanceImport(job_->id);
                if (!current())
                    co_return;
                // The loop ends through this: once the new status is no longer running, the
                // condition above fails.
                job_ = step;
                refresh();
            } catch (const std::exception&) {
                // The step is asked again after a pause; the progress stays.
                failed = true;
            }
            // A failed step waits this pause and then the usual one at the top of the loop. There
            // is no limit on the attempts while the sheet stays up.
            if (failed) {
                co_await clock->sleep(failurePause);
            }
        }
    } catch (const Clock::Stopped&) {
        // A stopped clock ends the loop at once and skips the reload below.
        co_return;
    }
    // A retired loop must not clear the flag, which may by now belong to its successor.
    if (!current())
        co_return;
    following_ = false;
    // Brings the finance data up to date with what was imported. Nothing of the sheet is used
    // after this wait, as it may be gone by then.
    co_await finance->load();
}

FinanceOptionPicker::Options FinanceImportPreviewSheet::targetOptions(const PreviewCategory& category,
                                                                     const FinanceOverview& overview)
{
    // refresh asks for this list on each redraw and for each category, so it is built once per key
    // and kept.
    auto found = targetOptions_.constFind(category.key);
    if (found != targetOptions_.cend())
        return *found;
    // The list is handed out by shared pointer: clearing the cache does not take it from a holder,
    // and being const it cannot be changed through one.
    auto options = std::make_shared<const QList<Option>>(FinanceImportPlan::targetOptions(category, overview));
    targetOptions_.insert(category.key, options);
    return options;
}

FinanceOptionPicker::Options FinanceImportPreviewSheet::accountOptions(const QString& asset,
                                                                      const FinanceOverview& overview)
{
    // Kept by asset, not by account: three accounts in RUB and one in USD need two lists.
    auto found = accountOptions_.constFind(asset);
    if (found != accountOptions_.cend())
        return *found;
    auto options = std::make_shared<const QList<Option>>(FinanceImportPlan::accountOptions(asset, overview));
    accountOptions_.insert(asset, options);
    return options;
}

void FinanceImportPreviewSheet::dropStaleOptions()
{
    // The lists depend only on the overview: they are built again when the
    // overview itself changed, not on every redraw.
    const auto& overview = data_.finance().overview();
    // Compares the overviews by value, so a change signal that leaves the overview equal keeps the
    // lists.
    if (optionsOf_ == overview)
        return;
    optionsOf_ = overview;
    targetOptions_.clear();
    accountOptions_.clear();
}

bool FinanceImportPreviewSheet::running() const
{
    return job_ && job_->status == FinanceImportStatus::running;
}

// Brings the whole sheet in line with the state and may be called at any time. A job comes first,
// so the decisions do not return once an import has begun; a missing overview comes next.
void FinanceImportPreviewSheet::refresh()
{
    close_->setVisible(!running());
    if (job_) {
        // Made with the first job and connected just this once; later steps only hand it new data.
        if (!importing_) {
            importing_ = new FinanceImportProgress;
            connect(importing_, &FinanceImportProgress::reviewAsked, this, [this] {
                // The callback may be empty, and the id is read when asked for, from the latest
                // state of the job.
                if (job_ && onReview_)
                    onReview_(job_->id);
            });
            connect(importing_, &FinanceImportProgress::closeAsked, this, [this] { SheetHost::dismissOrHide(this); });
            pages_->addWidget(importing_);
        }
        importing_->showJob(*job_, data_.hasNetwork());
        pages_->setCurrentWidget(importing_);
        return;
    }
    const auto& overview = data_.finance().overview();
    if (!overview) {
        pages_->setCurrentWidget(waiting_);
        return;
    }
    // Notes which overview the lists are about to be built from when no change signal has done so
    // yet. Otherwise the next signal would take them for stale and build them again.
    if (!optionsOf_)
        dropStaleOptions();
    // Built once, then updated in place, so redraws keep the scroll position and the focus.
    // Building has to come first, as refreshPreview walks the rows it records.
    if (!deciding_) {
        deciding_ = buildPreview();
        pages_->addWidget(deciding_);
    }
    refreshPreview(*overview);
    pages_->setCurrentWidget(deciding_);
}

// Must run only once: the row builders append to accountRows_ and categoryRows_, and a second run
// would leave entries for two sets of widgets. It sets up the controls; their current values come
// from refreshPreview.
QWidget* FinanceImportPreviewSheet::buildPreview()
{
    namespace I = L10n::Finance::Import;
    const int pad = int(Theme::Space::l);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(pad, 0, pad, pad);
    column->setSpacing(int(Theme::Space::m));
    column->addWidget(summary());

    column->addWidget(p::header(I::accounts()));
    for (const PreviewAccount& account : preview_.accounts)
        column->addWidget(accountRow(account));

    column->addWidget(p::header(I::categories()));
    auto* bulk = new QHBoxLayout;
    bulk->setSpacing(int(Theme::Space::m));
    QPushButton* own = FinanceRows::plainButton(I::allOwn(), QStringLiteral("finance.import.allOwn"), nullptr);
    QPushButton* ok = FinanceRows::plainButton(I::allOk(), QStringLiteral("finance.import.allOk"), "checkmark");
    connect(own, &QPushButton::clicked, this, &FinanceImportPreviewSheet::keepOwn);
    connect(ok, &QPushButton::clicked, this, &FinanceImportPreviewSheet::allCorrect);
    bulk->addWidget(own);
    bulk->addStretch(1);
    bulk->addWidget(ok);
    column->addLayout(bulk);
    // The sorted list is a temporary copy, which is enough: a row remembers its key and later
    // finds its category in preview_ by that, so the order shown does not matter.
    for (const PreviewCategory& category : p::sorted(preview_.categories))
        column->addWidget(categoryRow(category));

    if (!preview_.hints.isEmpty()) {
        column->addWidget(p::header(I::hints()));
        for (const auto& hint : preview_.hints) {
            auto* toggle = new QCheckBox(p::hintText(hint.key) + p::dot + QString::number(hint.rows));
            toggle->setObjectName(QStringLiteral("finance.import.hint.") + toRaw(hint.key));
            ZazorStyle::setSwitch(toggle);
            toggle->setFont(TypeScale::font(TypeScale::Style::subheadline));
            // A copy of the key for the closure, which lives as long as the switch.
            const FinanceImportHintKey key = hint.key;
            // toggled also fires when code sets the switch, which is why refreshPreview blocks its
            // signals.
            connect(toggle, &QCheckBox::toggled, this, [this, key](bool on) { setHint(key, on); });
            hintSwitches_.insert(hint.key, toggle);
            column->addWidget(toggle);
        }
    }
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The footer stands outside the scroll area, so the status and the start button stay in view
    // however long the lists are.
    auto* footer = new p::FooterBar;
    footer->setObjectName(QStringLiteral("finance.import.footer"));
    auto* bar = new QHBoxLayout(footer);
    bar->setContentsMargins(pad, int(Theme::Space::s), pad, int(Theme::Space::s));
    bar->setSpacing(int(Theme::Space::m));
    status_ = p::text({}, TypeScale::Style::footnote, Theme::textMuted());
    status_->setObjectName(QStringLiteral("finance.import.status"));
    // This label and the failure label next to it share one place: refreshPreview shows one or the
    // other.
    bar->addWidget(status_, 1);
    statusFailure_ = p::text({}, TypeScale::Style::footnote, Theme::danger());
    statusFailure_->setObjectName(QStringLiteral("finance.import.failure"));
    bar->addWidget(statusFailure_, 1);
    startSpinner_ = new ProgressSpinner(14);
    bar->addWidget(startSpinner_);
    start_ = new QPushButton(I::start());
    start_->setObjectName(QStringLiteral("finance.import.start"));
    ZazorButtonRoles::set(start_, ZazorButtonRole::primary);
    start_->setMinimumWidth(start_->sizeHint().width() + 2 * int(Theme::Space::m));
    // The returned task is dropped; start runs on by itself and reports through refresh.
    connect(start_, &QPushButton::clicked, this, [this] { start(); });
    bar->addWidget(start_);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll, 1);
    layout->addWidget(footer);
    return page;
}

// Depends on the preview alone, which stays the same, so it is filled here once and refreshPreview
// leaves it be.
QWidget* FinanceImportPreviewSheet::summary()
{
    namespace I = L10n::Finance::Import;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("finance.import.summary"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    const auto& import = preview_._import;
    column->addWidget(p::text(I::summary({QString::number(import.rows), FinanceImportText::day(import.from),
                                          FinanceImportText::day(import.to)}),
                              TypeScale::Style::subheadline, Theme::text()));
    QStringList assets;
    // Two assets with 120 and 4 rows read "RUB: 120 · USD: 4". Without assets the line is left
    // out, as are the duplicates and problems when they are zero.
    for (const auto& asset : preview_.assets)
        assets.append(asset.asset + QStringLiteral(": ") + QString::number(asset.rows));
    if (!assets.isEmpty())
        column->addWidget(p::text(assets.join(p::dot), TypeScale::Style::caption, Theme::textMuted()));
    if (preview_.duplicates >= 1)
        column->addWidget(p::text(I::duplicates(QString::number(preview_.duplicates)), TypeScale::Style::caption,
                                  Theme::textMuted()));
    if (import.errors >= 1) {
        QLabel* problems = p::text(I::problems(QString::number(import.errors)), TypeScale::Style::caption, Theme::danger());
        problems->setObjectName(QStringLiteral("finance.import.problems"));
        column->addWidget(problems);
    }
    column->addWidget(p::text(I::hint(), TypeScale::Style::caption, Theme::textMuted()));
    return box;
}

QWidget* FinanceImportPreviewSheet::accountRow(const PreviewAccount& account)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("finance.import.account.") + account.key);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* name = ThemedText::label(account.name + p::dot + account.asset + p::dot +
                                         L10n::Finance::Import::rows(QString::number(account.rows)),
                                     TypeScale::Style::subheadline, Theme::text());
    column->addWidget(name);
    AccountRow parts;
    parts.key = account.key;
    parts.picker = new FinanceOptionPicker;
    parts.picker->setObjectName(QStringLiteral("finance.import.accountPicker.") + account.key);
    parts.picker->setAccessibleName(account.name);
    // The closures keep this copy of the key and look the account up at each choice, rather than
    // holding on to the reference passed in.
    const QString key = account.key;
    connect(parts.picker, &FinanceOptionPicker::chosen, this, [this, key](const QString& value) { chooseAccount(key, value); });
    column->addWidget(parts.picker);
    parts.kindLine = new QWidget;
    auto* kindLine = new QHBoxLayout(parts.kindLine);
    kindLine->setContentsMargins(0, 0, 0, 0);
    kindLine->addWidget(ThemedText::label(L10n::Finance::Account::kind(), TypeScale::Style::subheadline, Theme::textMuted()));
    parts.kind = new QComboBox;
    parts.kind->setObjectName(QStringLiteral("finance.import.kind.") + account.key);
    parts.kind->setAccessibleName(L10n::Finance::Account::kind());
    for (FinanceAccountKind kind : p::kinds)
        parts.kind->addItem(L10n::string(QStringLiteral("finance.account.kinds.") + toRaw(kind)), int(kind));
    // activated fires only on the user's choice, so setting the index from refreshPreview does not
    // come back here as an edit.
    connect(parts.kind, &QComboBox::activated, this,
            [this, key](int index) { chooseKind(key, p::kinds.value(index)); });
    kindLine->addWidget(parts.kind, 1);
    column->addWidget(parts.kindLine);
    // Stored last, because the list keeps a copy: a pointer set in parts after this would not
    // reach it.
    accountRows_.append(parts);
    return row;
}

QWidget* FinanceImportPreviewSheet::categoryRow(const PreviewCategory& category)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("finance.import.category.") + category.key);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(6);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* name = ThemedText::label(category.name, TypeScale::Style::subheadline, Theme::text());
    name->setWordWrap(true);
    names->addWidget(name);
    // One line of kind, row count, a total for each asset and the reason for the suggestion. A
    // category with two assets has five parts.
    QStringList caption{L10n::string(QStringLiteral("finance.kinds.") + toRaw(category.kind)),
                        L10n::Finance::Import::rows(QString::number(category.rows))};
    for (const auto& total : category.totals)
        caption.append(FinanceText::formatFinanceAmount(total.amount, total.asset));
    caption.append(p::reasonText(category.reason));
    QLabel* details = p::text(caption.join(p::dot), TypeScale::Style::caption, Theme::textMuted());
    details->setObjectName(QStringLiteral("finance.import.details.") + category.key);
    details->setFont(MonospacedDigits::of(details->font()));
    names->addWidget(details);
    column->addLayout(names);

    CategoryRow parts;
    parts.key = category.key;
    parts.picker = new FinanceOptionPicker;
    parts.picker->setObjectName(QStringLiteral("finance.import.target.") + category.key);
    parts.picker->setAccessibleName(category.name);
    const QString key = category.key;
    connect(parts.picker, &FinanceOptionPicker::chosen, this, [this, key](const QString& value) { chooseTarget(key, value); });
    column->addWidget(parts.picker);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    // chip fills in the text label through the given address. Both chips are made for each
    // category, and refreshPreview decides which of them show.
    parts.object = chip(QStringLiteral("finance.import.object.") + key, &parts.objectText, [this, key] { removeObject(key); });
    parts.tag = chip(QStringLiteral("finance.import.tag.") + key, &parts.tagText, [this, key] { removeTag(key); });
    chips->addWidget(parts.object);
    chips->addWidget(parts.tag);
    parts.review = new p::ReviewToggle;
    parts.review->setObjectName(QStringLiteral("finance.import.review.") + key);
    // clicked, not toggled: setting the button from refreshPreview must not flip the decision. On
    // a click Qt flips the button and this flips the decision, so the two stay alike.
    connect(parts.review, &QPushButton::clicked, this, [this, key] { toggleReview(key); });
    chips->addWidget(parts.review);
    chips->addStretch(1);
    column->addLayout(chips);
    categoryRows_.append(parts);
    return row;
}

// Returns the capsule and, through `text`, its still empty label. A click on the cross leads to
// refresh, which hides the chip but does not delete it, so the button still exists while its click
// is being delivered.
QWidget* FinanceImportPreviewSheet::chip(const QString& name, QLabel** text, std::function<void()> remove)
{
    auto* chip = new p::Chip;
    chip->setObjectName(name);
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(8, 3, 4, 3);
    line->setSpacing(4);
    *text = ThemedText::label({}, TypeScale::Style::caption, Theme::text());
    line->addWidget(*text);
    auto* close = new QToolButton;
    close->setObjectName(name + QStringLiteral(".remove"));
    close->setAutoRaise(true);
    close->setIcon(SymbolTable::icon(u"xmark", Theme::textMuted()));
    close->setIconSize(QSize(10, 10));
    close->setAccessibleName(L10n::Finance::Import::close());
    connect(close, &QToolButton::clicked, this, std::move(remove));
    line->addWidget(close);
    return chip;
}

void FinanceImportPreviewSheet::refreshPreview(const FinanceOverview& overview)
{
    namespace I = L10n::Finance::Import;
    for (const AccountRow& row : accountRows_) {
        // Not tested for null: the rows were made from this same list, so their keys are found.
        const PreviewAccount* account = previewAccount(row.key);
        const AccountDecision decision = accountDecision(*account);
        // The value has to match one of the options: "acc:42" for the account with id 42, "new"
        // when the decision names none.
        row.picker->setChoice(accountOptions(account->asset, overview),
                         decision.id ? QStringLiteral("acc:") + *decision.id : QStringLiteral("new"));
        row.kindLine->setVisible(!decision.id);
        // A kind missing from the list gives index -1, which leaves the box without a selection.
        row.kind->setCurrentIndex(int(p::kinds.indexOf(decision.kind)));
    }
    for (const CategoryRow& row : categoryRows_) {
        // Found for the same reason as the account above: the rows come from a copy of this list.
        const PreviewCategory* category = previewCategory(row.key);
        const CategoryDecision decision = categoryDecision(*category);
        row.picker->setChoice(targetOptions(*category, overview), FinanceImportPlan::targetValue(decision));
        // A transfer shows neither object nor tag. They are only hidden here; the decision itself
        // is not edited.
        const bool transfer = decision.action == FinanceImportCategoryDecision::ActionPayload::transfer;
        row.object->setVisible(!transfer && decision.object.has_value());
        if (decision.object)
            row.objectText->setText(I::object(decision.object->name));
        row.tag->setVisible(!transfer && decision.tag.has_value());
        if (decision.tag)
            row.tagText->setText(I::tag(*decision.tag));
        row.review->setChecked(decision.review);
        row.review->setAccessibleDescription(decision.review ? I::toReview() : QString());
    }
    for (auto it = hintSwitches_.cbegin(); it != hintSwitches_.cend(); ++it) {
        // Without the blocker, setting the switch would call setHint, which calls refresh again
        // from inside this loop.
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(hints_.contains(it.key()));
    }
    statusFailure_->setVisible(failure_.has_value());
    statusFailure_->setText(failure_.value_or(QString()));
    status_->setVisible(!failure_);
    // Counted anew on each redraw from the current decisions, so the number follows each switch
    // and target at once.
    status_->setText(I::reviewCount(QString::number(FinanceImportPlan::reviewCount(preview_.categories, categories_))));
    startSpinner_->setVisible(busy_);
    // Also off without a network. That affects this button alone: choices can still be made
    // offline.
    start_->setEnabled(!busy_ && data_.hasNetwork());
}
