/*
 * Shows the user's reports as rows under a compose button, with a spinner, a retry button and an
 * empty message that depend on the model's state. Appearing, the Refresh key and the retry button
 * all call the model's load(); its changed() then runs refresh(), which fills the rows again and
 * picks what else is visible. Opening a report and composing one are left to the callbacks in
 * Actions, either of which may be unset.
 */
#include "DozudOru/feedback/FeedbackListView.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/feedback/FeedbackListModel.h"
#include "DozudOru/feedback/FeedbackRowDelegate.h"
#include "DozudOru/feedback/FeedbackText.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/layout/ScreenToolButton.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/RefreshKey.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Feedback.h"

#include <QtGui/QShortcut>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

FeedbackListView::FeedbackListView(AppData& data, Actions actions, QWidget* parent)
    : Screen(parent), model_(new FeedbackListModel(data, this)), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("feedback.list"));
    TrackScreen::attach(this, QStringLiteral("/profile/feedback"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    QToolButton* compose = ScreenToolButton::make(QStringLiteral("feedback.new"), QStringLiteral("square.and.pencil"), this);
    compose->setAccessibleName(L10n::Feedback::new_());
    connect(compose, &QToolButton::clicked, this, [this] {
        if (actions_.compose)
            actions_.compose();
    });
    bar->addWidget(compose);
    layout->addLayout(bar);

    rows_ = new QStandardItemModel(this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("feedback.list.rows"));
    list_->setModel(rows_);
    list_->setItemDelegate(new FeedbackRowDelegate(list_));
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMinimumHeight(200);
    const auto open = [this](const QModelIndex& index) {
        // The row carries its whole report, so the callback gets it without a lookup in the model.
        if (index.isValid() && actions_.open)
            actions_.open(index.data(Qt::UserRole).value<Feedback>());
    };
    // A click opens a row; the view's activation (Return, or a click where
    // the style says so) is not a key of this list.
    connect(list_, &QListView::clicked, this, open);
    empty_ = new ListEmptyState(list_);
    empty_->label()->setObjectName(QStringLiteral("feedback.empty"));
    layout->addWidget(list_, 1);
    loading_ = ProgressSpinner::centred(this, 20);
    loading_->setObjectName(QStringLiteral("feedback.list.loading"));
    layout->addWidget(loading_);
    retry_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::retry(), this);
    retry_->setObjectName(QStringLiteral("feedback.list.retry"));
    connect(retry_, &QPushButton::clicked, model_, [model = model_] { model->load(); });
    layout->addWidget(retry_, 0, Qt::AlignHCenter);
    // The desktop's form of pulling to refresh: the Refresh key loads again.
    auto* refreshKey = new QShortcut(RefreshKey::sequence(), this);
    refreshKey->setObjectName(QStringLiteral("feedback.list.refresh"));
    connect(refreshKey, &QShortcut::activated, model_, [model = model_] { model->load(); });
    connect(model_, &FeedbackListModel::changed, this, &FeedbackListView::refresh);
    // The model starts out as loading and empty, so this first call shows the spinner before
    // appear() has started a load.
    refresh();
}

void FeedbackListView::appear()
{
    model_->load();
}

void FeedbackListView::refresh()
{
    // All rows are rebuilt at every change, so the view's selection and current row do not outlast
    // a refresh.
    rows_->clear();
    for (const Feedback& report : model_->items()) {
        auto* row = new QStandardItem;
        // The delegate reads this role for both sizing and painting, and a click hands the same
        // value on.
        row->setData(QVariant::fromValue(report), Qt::UserRole);
        // Not what is seen: the delegate blanks the style's text and paints the kind itself. It
        // gives the row a name for assistive tools, with status and text as the description below.
        row->setData(FeedbackText::kindName(report.kind), Qt::DisplayRole);
        row->setData(FeedbackText::statusName(report.status) + QStringLiteral(", ") + report.text,
                     Qt::AccessibleDescriptionRole);
        rows_->appendRow(row);
    }
    // The spinner only for a first load; rows already there stay while it runs.
    loading_->setVisible(model_->isLoading() && model_->items().isEmpty());
    // Hidden while a retry runs. After a failed load with three rows the rows stay and this button
    // appears under them; with no rows it appears without the empty message.
    retry_->setVisible(!model_->isLoading() && model_->failed());
    // Having no reports is claimed only after a load that succeeded; while loading or after a
    // failure it is not yet known.
    const bool saysEmpty = !model_->isLoading() && !model_->failed() && model_->items().isEmpty();
    empty_->setMessage(saysEmpty ? L10n::Feedback::empty() : QString());
}
