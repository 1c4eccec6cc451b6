/*
 * Builds the energy history sheet: the balance on top, the paged list below it, and a spinner or a
 * retry button under the rows. appear() starts the first load; after that loadWhenLastRowShows
 * asks the model for the next page whenever scrolling, resizing or new rows leave the last row in
 * view. The model's changed signal drives refresh(), while the balance follows the EnergyModel
 * separately.
 */
#include "DozudOru/energy/EnergyHistoryView.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/energy/EnergyHistoryListModel.h"
#include "DozudOru/energy/EnergyHistoryModel.h"
#include "DozudOru/energy/EnergyHistoryRowDelegate.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Energy.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace energy_history_view {

constexpr int idealWidth = 480;
constexpr int idealHeight = 600;

}  // namespace energy_history_view

// The model is created before the list that reads it. `data` is asked for its client at each page
// load, so it has to outlive this view. `energy` may be null; the balance row then stays hidden.
EnergyHistoryView::EnergyHistoryView(AppData& data, EnergyModel* energy, std::function<void()> done, QWidget* parent)
    : Screen(parent),
      data_(data),
      energy_(energy),
      model_(new EnergyHistoryModel([data = &data]() -> const ZazorClient& { return data->client(); }, this))
{
    setObjectName(QStringLiteral("energy.history"));
    TrackScreen::attach(this, QStringLiteral("/profile/energy"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(L10n::Energy::title(), this);
    header->addDoneButton(QStringLiteral("energy.history.done"), std::move(done));
    layout->addWidget(header);

    auto* body = new QVBoxLayout;
    const int pad = int(Theme::Space::l);
    body->setContentsMargins(pad, pad, pad, pad);
    body->setSpacing(int(Theme::Space::s));
    auto* balanceRow = new QHBoxLayout;
    balanceRow->setSpacing(int(Theme::Space::s));
    auto* bolt = new QLabel(this);
    bolt->setObjectName(QStringLiteral("energy.history.bolt"));
    const int boltSize = TypeScale::size(TypeScale::Style::title);
    bolt->setPixmap(SymbolTable::icon(u"bolt.fill", Theme::primary()).pixmap(boltSize, boltSize));
    balanceRow->addWidget(bolt);
    balance_ = new QLabel(this);
    balance_->setObjectName(QStringLiteral("energy.history.balance"));
    ThemedText::apply(balance_, MonospacedDigits::of(TypeScale::font(TypeScale::Style::title, QFont::DemiBold)),
                      Theme::text());
    balanceRow->addWidget(balance_, 1);
    // The holder lets the bolt and the number be hidden together while no balance is known.
    auto* balanceHolder = new QWidget(this);
    balanceHolder->setObjectName(QStringLiteral("energy.history.balanceRow"));
    balanceHolder->setLayout(balanceRow);
    balanceRow->setContentsMargins(0, 0, 0, 0);
    body->addWidget(balanceHolder);
    QLabel* subtitle = ThemedText::label(L10n::Energy::subtitle(), TypeScale::Style::footnote, Theme::textMuted());
    subtitle->setObjectName(QStringLiteral("energy.history.subtitle"));
    subtitle->setWordWrap(true);
    body->addWidget(subtitle);

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("energy.history.list"));
    list_->setModel(new EnergyHistoryListModel(*model_, list_));
    list_->setItemDelegate(new EnergyHistoryRowDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setFrameShape(QFrame::NoFrame);
    // The resize and show events of the visible area go to the viewport, not to the list, so the
    // filter sits there.
    list_->viewport()->installEventFilter(this);
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &EnergyHistoryView::loadWhenLastRowShows);
    // Queued, so that the check runs after the model has finished its signals and the view has
    // taken in the new rows. If a page is too short to fill the viewport, this check loads the
    // next one, and so on until the last row is out of view or no page is left.
    connect(list_->model(), &QAbstractItemModel::rowsInserted, this, &EnergyHistoryView::loadWhenLastRowShows,
            Qt::QueuedConnection);
    empty_ = new ListEmptyState(list_);
    empty_->label()->setObjectName(QStringLiteral("energy.history.empty"));
    body->addWidget(list_, 1);

    loading_ = ProgressSpinner::centred(this, 20);
    loading_->setObjectName(QStringLiteral("energy.history.loading"));
    body->addWidget(loading_);
    retry_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::retry(), this);
    retry_->setObjectName(QStringLiteral("energy.history.retry"));
    // The returned task may be dropped: a QCoro coroutine starts at once and runs on without it.
    // With model_ as the context, the connection ends when the model does.
    connect(retry_, &QPushButton::clicked, model_, [model = model_] { model->loadPage(); });
    body->addWidget(retry_, 0, Qt::AlignHCenter);
    layout->addLayout(body, 1);

    connect(model_, &EnergyHistoryModel::changed, this, &EnergyHistoryView::refresh);
    if (energy_)
        connect(energy_, &EnergyModel::changed, this, &EnergyHistoryView::refreshBalance);
    // Whatever may have moved the balance loads the list again from the top.
    connect(&data, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        // A change that comes while the screen is not appeared is passed over, as appear() loads
        // from the first page itself.
        if (which == AppData::Revision::energy && isAppeared())
            model_->reload();
    });
    // Neither signal has come yet, so the first state is set by hand.
    refreshBalance();
    refresh();
}

QWidget* EnergyHistoryView::sheet(AppData& data, EnergyModel* energy, std::function<void()> done)
{
    return NativeLayout::sheetFrame(new EnergyHistoryView(data, energy, std::move(done)),
                                    energy_history_view::idealWidth, energy_history_view::idealHeight);
}

void EnergyHistoryView::appear()
{
    model_->reload();
}

void EnergyHistoryView::refreshBalance()
{
    const std::optional<qint64> balance = energy_ ? energy_->balance() : std::nullopt;
    // setLayout moved balance_ from this view to balanceHolder, so its parent is the balance row.
    // Were the label placed directly in the view, this line would hide the whole screen.
    balance_->parentWidget()->setVisible(balance.has_value());
    if (balance)
        balance_->setText(QString::number(*balance));
}

// One status under the rows: loading, else a retry after a failure, else
// the words of an empty history.
void EnergyHistoryView::refresh()
{
    loading_->setVisible(model_->isLoading());
    retry_->setVisible(!model_->isLoading() && model_->failed());
    // This can hold briefly during a reload, which emits changed with the list emptied and before
    // loadPage marks itself as loading. The next changed follows in the same call and takes the
    // words away again.
    const bool saysEmpty = !model_->isLoading() && !model_->failed() && model_->entries().isEmpty();
    empty_->setMessage(saysEmpty ? L10n::Energy::empty() : QString());
}

bool EnergyHistoryView::eventFilter(QObject* watched, QEvent* event)
{
    // A list that fits its viewport has nothing to scroll, so a larger or newly shown viewport has
    // to trigger the check itself. The event is still passed on to the base class.
    if (watched == list_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        loadWhenLastRowShows();
    return Screen::eventFilter(watched, event);
}

// The next page is asked for once the last row has come into view.
void EnergyHistoryView::loadWhenLastRowShows()
{
    const int rows = list_->model()->rowCount();
    // With no rows there is no last row to test; the first page comes from reload(), not from
    // here.
    if (rows == 0 || !list_->isVisible())
        return;
    const QRect last = list_->visualRect(list_->model()->index(rows - 1, 0));
    // Both rectangles are in viewport coordinates, and a partial overlap is enough: in a viewport
    // 500 high, a last row starting at 480 loads the next page and one starting at 510 does not.
    // Frequent calls while scrolling cost little, since loadPage returns at once while a page is
    // loading or when none is left. After a failure, a scroll here asks for the failed page again,
    // just as the retry button does.
    if (last.isValid() && last.intersects(list_->viewport()->rect()))
        model_->loadPage();
}
