/*
 * Builds a sheet listing the items of one area of a space, with a tip about one of them, a field
 * to add another and a button that calls the host back. The list shown comes from items_: setItems
 * and setNow both end in refresh, which rebuilds the model rows, switches between list and empty
 * text and picks the tip again. Painting and opening a row look the item up in items_ by row
 * number, so model and list must keep the same order. Ticking, moving and adding are passed to
 * AppData and leave items_ as it is; the rows follow at the next setItems.
 */
#include "DozudOru/world/PlaceSheet.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/goals/GoalStepLines.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/items/ItemRow.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "ZazorKit/tasks/Calendar.h"
#include "api/items/SyncMutationsFields.h"
#include "api/records/ItemDraft.h"
#include "ZazorKit/tasks/DueFromTitle.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/VovuvadoTip.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

namespace place_sheet {

// The mascot's picture in the tip, in points.
constexpr QSize pictureSize(39, 36);

// Lies above Qt::UserRole, so the item's id cannot overwrite a role Qt itself reads, such as the
// accessible text set beside it.
constexpr int itemIdRole = Qt::UserRole + 1;

}  // namespace place_sheet

PlaceSheet::PlaceSheet(AppData& data, Space space, QString area, QList<Item> items,
                       std::function<void(const Item&)> onOpen, std::function<void()> onAll, QWidget* parent)
    : Screen(parent), data_(&data), space_(std::move(space)), area_(std::move(area)), onOpen_(std::move(onOpen)),
      onAll_(std::move(onAll)), now_([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("place"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Reads the members, since the parameters space and area have already been moved from.
    auto* header = new SheetHeader(title(space_, area_), this);
    header->addDoneButton(QStringLiteral("place.done"), [this] { SheetHost::dismissOrHide(this); });
    layout->addWidget(header);

    auto* body = new QVBoxLayout;
    const int margin = int(Theme::Space::l);
    body->setContentsMargins(margin, int(Theme::Space::m), margin, margin);
    body->setSpacing(int(Theme::Space::m));
    body->addWidget(buildTip());

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("place.items"));
    NativeLayout::listStyle(list_);
    // Rows may differ in height; with uniform sizes the view would measure one row and use its
    // height for the rest.
    list_->setUniformItemSizes(false);
    list_->setMouseTracking(true);
    rows_ = new QStandardItemModel(list_);
    list_->setModel(rows_);
    auto* delegate = new ItemRowDelegate([this](const Item& item) { toggle(item); }, list_);
    // Looks the item up when a row is asked for, with the time of that moment. The bound matters
    // while setItems swaps the list: going from 5 items to 2, the model still has rows 2 to 4
    // until refresh clears it, and those give no row instead of reading past the end.
    delegate->setRowSource([this](const QModelIndex& index) -> std::optional<ItemRow> {
        if (index.row() < 0 || index.row() >= items_.size())
            return std::nullopt;
        return ItemRow::of(items_.at(index.row()), false, std::nullopt, now_());
    });
    list_->setItemDelegate(delegate);
    delegate->offerWindows(list_);
    GoalStepLines::attach(delegate, list_, data);
    delegate->openRows(list_, [this](const QModelIndex& index) {
        // onOpen_ may be empty, and calling an empty std::function throws, hence the test.
        if (index.row() < items_.size() && onOpen_)
            onOpen_(items_.at(index.row()));
    });
    body->addWidget(list_, 1);

    empty_ = ThemedText::label(L10n::Islands::empty(), TypeScale::Style::body, Theme::textMuted());
    empty_->setObjectName(QStringLiteral("place.empty"));
    empty_->setAlignment(Qt::AlignCenter);
    // Has the same stretch as the list: refresh shows exactly one of the two, and the hidden one
    // takes no room, so the other fills the height.
    body->addWidget(empty_, 1);

    body->addWidget(buildQuickAdd());
    auto* all = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Islands::allTasks(), this);
    all->setObjectName(QStringLiteral("place.all"));
    connect(all, &ZazorButton::clicked, this, [this] {
        if (onAll_)
            onAll_();
    });
    body->addWidget(all, 0, Qt::AlignLeft);
    layout->addLayout(body, 1);
    // Comes last because refresh uses the tip, the list and the empty label, which must all exist
    // by then.
    setItems(items);
}

// Joins the space's name and the area's label with a middle dot: a space "Home" with an area
// labelled "Garden" gives "Home · Garden". The label is looked up on the resolved island, not
// taken from the raw area key.
QString PlaceSheet::title(const Space& space, const QString& area)
{
    return space.name + QStringLiteral(u" \u00B7 ") + IslandsKit::areaLabel(area, IslandResolve::resolve(space));
}

// Builds the tip without its words; refreshTip fills in the text and decides whether it shows. The
// two buttons read tipItem_ when clicked, so they act on the item picked last and need no new
// connections when the pick changes.
QWidget* PlaceSheet::buildTip()
{
    tip_ = new QWidget(this);
    tip_->setObjectName(QStringLiteral("place.tip"));
    auto* row = new QHBoxLayout(tip_);
    row->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    row->setSpacing(int(Theme::Space::m));
    tipPicture_ = new QLabel(tip_);
    tipPicture_->setObjectName(QStringLiteral("place.tip.vovuvado"));
    tipPicture_->setFixedSize(place_sheet::pictureSize);
    // Keeping its proportions, a square sprite comes out 36 by 36 and is centred in the 39 wide
    // label.
    tipPicture_->setAlignment(Qt::AlignCenter);
    if (const WorldAtlas* atlas = WorldAtlas::bundled()) {
        const QImage sprite = atlas->image(QStringLiteral("vovuvado/idle"));
        // Hard pixels: the sprite is scaled without smoothing.
        if (!sprite.isNull())
            tipPicture_->setPixmap(QPixmap::fromImage(sprite.scaled(place_sheet::pictureSize, Qt::KeepAspectRatio,
                                                                    Qt::FastTransformation)));
    }
    // Without an atlas or a sprite the label is hidden, so it leaves no gap before the text.
    tipPicture_->setVisible(!tipPicture_->pixmap().isNull());
    row->addWidget(tipPicture_, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(int(Theme::Space::s));
    tipText_ = ThemedText::label(QString(), TypeScale::Style::subheadline, Theme::text());
    tipText_->setObjectName(QStringLiteral("place.tip.text"));
    // Fixed as rich text for the bold name, so whatever is put in must be escaped first, as
    // refreshTip does.
    tipText_->setTextFormat(Qt::RichText);
    column->addWidget(tipText_);
    auto* answers = new QHBoxLayout;
    answers->setSpacing(int(Theme::Space::s));
    morning_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Islands::Tip::morning(), tip_);
    morning_->setObjectName(QStringLiteral("place.tip.morning"));
    connect(morning_, &ZazorButton::clicked, this, [this] {
        if (tipItem_)
            moveToMorning(*tipItem_);
    });
    askButton_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Islands::Tip::ask(), tip_);
    askButton_->setObjectName(QStringLiteral("place.tip.ask"));
    connect(askButton_, &ZazorButton::clicked, this, [this] {
        if (tipItem_)
            ask(*tipItem_, tipDate(*tipItem_));
    });
    answers->addWidget(morning_);
    answers->addWidget(askButton_);
    answers->addStretch();
    column->addLayout(answers);
    row->addLayout(column, 1);
    return tip_;
}

QWidget* PlaceSheet::buildQuickAdd()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::s));
    field_ = new QLineEdit(box);
    field_->setObjectName(QStringLiteral("place.add.field"));
    field_->setPlaceholderText(L10n::Islands::addPlaceholder());
    NativeLayout::textFieldStyle(field_);
    addButton_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Islands::addHere(), box);
    addButton_->setObjectName(QStringLiteral("place.add"));
    // Text of spaces alone counts as empty, matching the test in add.
    const auto follow = [this] { addButton_->setEnabled(!field_->text().trimmed().isEmpty()); };
    connect(field_, &QLineEdit::textChanged, this, follow);
    // Return adds from the field and stays there (see eventFilter).
    field_->installEventFilter(this);
    connect(addButton_, &ZazorButton::clicked, this, &PlaceSheet::add);
    // Run once by hand: the field starts empty without sending textChanged, and the button would
    // otherwise start enabled.
    follow();
    row->addWidget(field_, 1);
    row->addWidget(addButton_);
    return box;
}

bool PlaceSheet::eventFilter(QObject* watched, QEvent* event)
{
    // Return in the field adds what it holds and goes no further: the
    // field ignores the key after handling it, and the sheet's dialog
    // would then press Done and close the sheet.
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Called for a blank field too, where add does nothing; the key is still swallowed, so
            // Return on an empty field leaves the sheet open.
            add();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void PlaceSheet::setItems(const QList<Item>& items)
{
    items_ = items;
    refresh();
}

// The function must not be empty: refresh calls it at once, even with no items, to pick the tip.
void PlaceSheet::setNow(std::function<QDateTime()> now)
{
    now_ = std::move(now);
    refresh();
}

void PlaceSheet::refresh()
{
    // Deletes the old rows with their data; the model owns each row appended below.
    rows_->clear();
    for (const Item& item : items_) {
        auto* row = new QStandardItem;
        row->setData(item.id, place_sheet::itemIdRole);
        // The rows carry no display text of their own, so a screen reader gets this one. It is
        // worked out here and stays as it is until the next refresh.
        row->setData(ItemRow::of(item, false, std::nullopt, now_()).accessibleText(), Qt::AccessibleTextRole);
        row->setEditable(false);
        rows_->appendRow(row);
    }
    list_->setVisible(!items_.isEmpty());
    empty_->setVisible(items_.isEmpty());
    refreshTip();
}

std::optional<Item> PlaceSheet::tipItem() const
{
    std::optional<Item> item = VovuvadoTip::pick(items_, now_());
    // The tip's text names a due date, so a pick without one counts as no tip.
    if (item && !item->dueAt)
        return std::nullopt;
    return item;
}

QString PlaceSheet::tipDate(const Item& item) const
{
    if (!item.dueAt)
        return {};
    // The day is the local one: an item due at 22:00 UTC on 3 May reads 4 May in a zone five hours
    // ahead.
    return L10n::Formatter().dayMonth(item.dueAt->toLocalTime(), L10n::Formatter::Length::abbreviated);
}

void PlaceSheet::refreshTip()
{
    tipItem_ = tipItem();
    tip_->setVisible(tipItem_.has_value());
    if (!tipItem_)
        return;
    const QString text = L10n::Islands::Tip::overdue({tipItem_->title, tipDate(*tipItem_)});
    // Both parts are escaped, so a title containing "<" shows as typed. The two-argument form
    // fills both places in one pass, so a "%1" inside a title is left alone.
    tipText_->setText(QStringLiteral("<b>%1: </b>%2").arg(L10n::Islands::vovuvado().toHtmlEscaped(),
                                                         text.toHtmlEscaped()));
}

void PlaceSheet::toggle(const Item& item)
{
    // A done item goes back to not done; an item of whatever other status becomes done.
    if (data_)
        data_->setCompleted(item, item.status != ItemStatus::done);
}

void PlaceSheet::moveToMorning(const Item& item)
{
    AppAnalytics::track(QStringLiteral("guide:tip_action"), {{QStringLiteral("action"), QStringLiteral("morning")}});
    if (!data_)
        return;
    const QDateTime morning = VovuvadoTip::nextMorning(now_(), Calendar::current());
    SyncMutations::Fields fields;
    fields.dueAt = Patch<QDateTime>::set(morning);
    // The same moment goes into the fields and the draft, so the two cannot differ as they might
    // if the clock were read twice. The closure holds its own copy.
    data_->update(item, fields, [morning](ItemDraft& draft) { draft.dueAt = morning; });
}

void PlaceSheet::ask(const Item& item, const QString& date)
{
    AppAnalytics::track(QStringLiteral("guide:tip_action"), {{QStringLiteral("action"), QStringLiteral("ask")}});
    if (data_) {
        // The question is set before the tab changes, so it is already there when the assistant
        // comes up.
        data_->router().setAssistantDraft(L10n::Islands::Tip::question({item.title, date}));
        data_->router().setTab(AppTab::ai);
    }
    // Closes the sheet even when data_ is null.
    SheetHost::dismissOrHide(this);
}

// Shared by the button and the Return key. The trimmed text is parsed against the sheet's own
// clock into a title, a due time and a recurrence, and the new task is placed in this sheet's
// space and area.
void PlaceSheet::add()
{
    const QString text = field_->text().trimmed();
    if (text.isEmpty())
        return;
    // The field empties before anything is made: a refused add does not
    // bring the words back (the application's notice says why).
    field_->clear();
    if (!data_)
        return;
    const DueFromTitle::Result parsed = DueFromTitle::parse(text, now_(), Calendar::current());
    ItemPlace place;
    place.area = area_;
    data_->addItem(space_.id, parsed.title, parsed.due, parsed.recurrence, ItemType::task, std::nullopt, place);
}
