/*
 * Shows one member's open items in a list and keeps the rows in step with the store. The
 * constructor reads the items once, splits them into those of the given space and the rest, and
 * builds header, delegate and rows from them. A row holds no item, only a position in items_,
 * which painting, opening and store updates all go through. addRows() only appends to items_ and
 * later updates replace entries in place, so a position stays valid as long as the sheet lives.
 * Items assigned to the member afterwards do not appear in an open sheet.
 */
#include "DozudOru/circles/MemberTasksSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/goals/GoalStepLines.h"
#include "DozudOru/items/ItemRow.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/presence/PresenceText.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Member.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <QtGui/QPainter>

#include <algorithm>

namespace member_tasks_sheet {

// True on heading rows. Item rows leave it unset, which toBool() reads as false.
constexpr int headerRole = Qt::UserRole + 2;
// The position in the sheet's items of an item row.
constexpr int itemRole = Qt::UserRole + 3;

// Item rows, and the rows that head a list: drawn as a muted caption, not
// chosen.
class RowDelegate : public ItemRowDelegate {
public:
    using ItemRowDelegate::ItemRowDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.data(headerRole).toBool()) {
            ItemRowDelegate::paint(painter, option, index);
            return;
        }
        // The view paints its rows with the same painter, so the font and pen set here would carry
        // over to the next row without save() and restore().
        painter->save();
        painter->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
        painter->setPen(Theme::textMuted().current());
        painter->drawText(option.rect.adjusted(int(Theme::Space::m), 0, -int(Theme::Space::m), 0),
                          Qt::AlignLeft | Qt::AlignBottom, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.data(headerRole).toBool())
            return ItemRowDelegate::sizeHint(option, index);
        // Measured with the font that paint() uses; the two must change together. As the text is
        // drawn at the bottom, the added space falls above it and sets the heading apart from the
        // rows before.
        return {0, QFontMetrics(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold)).height()
                       + int(Theme::Space::m)};
    }
};

}  // namespace member_tasks_sheet

MemberTasksSheet::MemberTasksSheet(AppData& data, MemberPresence person, QString spaceId,
                                   std::function<void(const Item&)> onOpen, QWidget* parent)
    : Screen(parent), data_(data), onOpen_(std::move(onOpen)), list_(new QListWidget)
{
    using member_tasks_sheet::headerRole;
    using member_tasks_sheet::itemRole;
    setObjectName(QStringLiteral("memberTasks"));
    QList<Item> unfinished;
    // A failed read leaves the list empty, and the sheet then shows its empty text.
    try {
        unfinished = data_.store().items(LocalStore::Filter::open(person.userId));
    } catch (const std::exception&) {
    }
    // With an empty spaceId `here` already holds the items of all islands. `elsewhere` must then
    // stay empty, or items that belong to an island would be listed twice.
    const QList<Item> here = tasksOf(unfinished, person.userId, spaceId);
    const QList<Item> elsewhere =
        spaceId.isEmpty() ? QList<Item>() : tasksElsewhere(unfinished, person.userId, spaceId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // What the member is doing heads the sheet, and until when below it.
    const QString name = person.name.value_or(QString());
    auto* header = new SheetHeader(name.isEmpty() && person.mode == PresenceMode::none
                                       ? QStringLiteral(u"\u2014")
                                       : PresenceText::headline(name, person.mode),
                                   this);
    header->addDoneButton(QStringLiteral("memberTasks.done"), [this] { SheetHost::dismissOrHide(this); });
    layout->addWidget(header);
    if (person.until && person.mode != PresenceMode::none) {
        auto* until = new QLabel(PresenceText::until(*person.until), this);
        until->setObjectName(QStringLiteral("memberTasks.until"));
        until->setAlignment(Qt::AlignHCenter);
        ThemedText::apply(until, TypeScale::Style::footnote, Theme::textMuted());
        const int side = int(Theme::Space::l);
        until->setContentsMargins(side, 0, side, int(Theme::Space::s));
        layout->addWidget(until);
    }
    list_->setObjectName(QStringLiteral("memberTasks.list"));
    NativeLayout::listStyle(list_);
    // Headings and item rows differ in height; with uniform sizes the view would give them all the
    // height of the first row.
    list_->setUniformItemSizes(false);
    list_->setMouseTracking(true);
    auto* delegate = new member_tasks_sheet::RowDelegate([this](const Item& item) { toggle(item); }, list_);
    // Looks the item up by position on every call, so a replaced entry shows at the next paint.
    // The isValid() test matters because an unset role converts to 0, which would stand for the
    // first item. The upper bound also covers the moment in addRows() when a row has its position
    // but items_ has not grown yet.
    delegate->setRowSource([this](const QModelIndex& index) -> std::optional<ItemRow> {
        const QVariant at = index.data(itemRole);
        if (index.data(headerRole).toBool() || !at.isValid() || at.toInt() < 0 || at.toInt() >= items_.size())
            return std::nullopt;
        return ItemRow::of(items_.at(at.toInt()), false, std::nullopt, data_.clock().now());
    });
    list_->setItemDelegate(delegate);
    delegate->offerWindows(list_);
    GoalStepLines::attach(delegate, list_, data_);
    // From an island, its items and the others each under their heading.
    if (!spaceId.isEmpty() && !here.isEmpty())
        addHeader(L10n::Member::inSpace());
    addRows(here);
    // This heading appears even when the island has no items of its own, so that the rows below it
    // are not mistaken for the island's.
    if (!elsewhere.isEmpty()) {
        addHeader(L10n::Member::everywhere());
        addRows(elsewhere);
    }
    delegate->openRows(list_, [this](const QModelIndex& index) {
        // A heading has no position, and toInt() would turn that into 0 and open the first item.
        if (!index.data(headerRole).toBool())
            this->open(index.data(itemRole).toInt());
    });
    // A row follows its item as the store changes it (its check, a sync).
    connect(&data_.store(), &LocalStore::itemsChanged, this, [this] {
        // Entries are replaced but never removed: an item that was completed keeps its row and can
        // be reopened there. One the store no longer finds, or fails to read, keeps its last copy.
        for (Item& item : items_) {
            try {
                if (std::optional<Item> stored = data_.store().item(item.id))
                    item = std::move(*stored);
            } catch (const std::exception&) {
            }
        }
        list_->viewport()->update();
    });
    layout->addWidget(list_, 1);
    if (items_.isEmpty()) {
        auto* empty = new QLabel(L10n::Member::empty(), this);
        empty->setObjectName(QStringLiteral("memberTasks.empty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        layout->addWidget(empty, 1);
        list_->hide();
    }
}

void MemberTasksSheet::toggle(const Item& item)
{
    // No row is altered here; the itemsChanged handler repaints once the store reports a change.
    data_.toggleDone(item);
}

void MemberTasksSheet::open(int at)
{
    // onOpen_ receives a reference into items_, so it is called before the sheet is dismissed. A
    // position out of range opens nothing, but the sheet still closes.
    if (at >= 0 && at < items_.size() && onOpen_)
        onOpen_(items_.at(at));
    SheetHost::dismissOrHide(this);
}

QList<Item> MemberTasksSheet::tasksOf(const QList<Item>& open, const QString& userId, const QString& spaceId)
{
    QList<Item> out;
    for (const Item& item : open) {
        if (item.status == ItemStatus::open && item.assignedUserIds().contains(userId) && (spaceId.isEmpty() || item.spaceId == spaceId))
            out.append(item);
    }
    // Dated items come first, earliest due first, then the undated ones. Given A without a date, B
    // due 15:00, C due 09:00 and D without a date, the result is C, B, A, D: the stable sort keeps
    // A before D. Two undated items compare as equal, which the sort needs for a consistent order.
    std::stable_sort(out.begin(), out.end(), [](const Item& a, const Item& b) {
        if (a.dueAt.has_value() != b.dueAt.has_value())
            return a.dueAt.has_value();
        return a.dueAt && *a.dueAt < *b.dueAt;
    });
    return out;
}

QList<Item> MemberTasksSheet::tasksElsewhere(const QList<Item>& open, const QString& userId, const QString& spaceId)
{
    // The empty id asks for the items of all islands. Removing this island's afterwards keeps the
    // sorted order.
    QList<Item> others = tasksOf(open, userId, QString());
    others.removeIf([&](const Item& item) { return item.spaceId == spaceId; });
    return others;
}

void MemberTasksSheet::addHeader(const QString& title)
{
    auto* row = new QListWidgetItem(title, list_);
    row->setData(member_tasks_sheet::headerRole, true);
    // Enabled but without the selectable flag, so a heading cannot become the selection.
    row->setFlags(Qt::ItemIsEnabled);
}

void MemberTasksSheet::addRows(const QList<Item>& items)
{
    for (const Item& item : items) {
        auto* row = new QListWidgetItem(item.title, list_);
        // The position is the size of items_ before the append, not the row number, since headings
        // take rows too. With two items here and one elsewhere the rows are heading, 0, 1,
        // heading, 2.
        row->setData(member_tasks_sheet::itemRole, int(items_.size()));
        // Screen readers hear the row's facts with the title.
        row->setData(Qt::AccessibleTextRole, ItemRow::of(item, false, std::nullopt, data_.clock().now()).accessibleText());
        items_.append(item);
    }
}
