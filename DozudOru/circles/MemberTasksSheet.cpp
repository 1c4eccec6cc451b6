#include "DozudOru/circles/MemberTasksSheet.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/presence/PresenceText.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Member.h"
#include "store/LocalStore.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <QtGui/QPainter>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace member_tasks_sheet {

// A row: the title, and under it the due day in the muted style.
//   | s |  title                       | s |
//   | s |  due day (muted, footnote)   | s |
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int dueRole = Qt::UserRole + 1;

    // Set on the rows that head a list: drawn as a muted caption, not chosen.
    static constexpr int headerRole = Qt::UserRole + 2;
    // The position in the sheet's items of an item row.
    static constexpr int itemRole = Qt::UserRole + 3;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.data(headerRole).toBool()) {
            painter->save();
            painter->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
            painter->setPen(Theme::textMuted().current());
            painter->drawText(option.rect.adjusted(int(Theme::Space::m), 0, -int(Theme::Space::m), 0),
                              Qt::AlignLeft | Qt::AlignBottom, index.data(Qt::DisplayRole).toString());
            painter->restore();
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, option.widget);
        const QRect area = option.rect.adjusted(int(Theme::Space::m), int(Theme::Space::xs), -int(Theme::Space::m),
                                                -int(Theme::Space::xs));
        const QFont titleFont = TypeScale::font(TypeScale::Style::body);
        const QFont dueFont = TypeScale::font(TypeScale::Style::footnote);
        const int titleHeight = QFontMetrics(titleFont).height();
        painter->save();
        painter->setFont(titleFont);
        painter->setPen(Theme::text().current());
        painter->drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(titleFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, area.width()));
        const QString due = index.data(dueRole).toString();
        if (!due.isEmpty()) {
            painter->setFont(dueFont);
            painter->setPen(Theme::textMuted().current());
            painter->drawText(QRect(area.left(), area.top() + titleHeight, area.width(), QFontMetrics(dueFont).height()),
                              Qt::AlignLeft | Qt::AlignVCenter, due);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        if (index.data(headerRole).toBool())
            return {0, QFontMetrics(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold)).height()
                           + int(Theme::Space::m)};
        const int height = QFontMetrics(TypeScale::font(TypeScale::Style::body)).height()
                           + QFontMetrics(TypeScale::font(TypeScale::Style::footnote)).height() + 2 * int(Theme::Space::xs);
        return {0, std::max(height, 44)};
    }
};

}  // namespace member_tasks_sheet

MemberTasksSheet::MemberTasksSheet(LocalStore& store, MemberPresence person, QString spaceId,
                                   std::function<void(const Item&)> onOpen, QWidget* parent)
    : Screen(parent), onOpen_(std::move(onOpen)), list_(new QListWidget)
{
    setObjectName(QStringLiteral("memberTasks"));
    QList<Item> open;
    try {
        open = store.items(LocalStore::Filter::open(person.userId));
    } catch (const std::exception&) {
    }
    const QList<Item> here = tasksOf(open, person.userId, spaceId);
    const QList<Item> elsewhere = spaceId.isEmpty() ? QList<Item>() : tasksElsewhere(open, person.userId, spaceId);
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
    list_->setItemDelegate(new member_tasks_sheet::RowDelegate(list_));
    // From an island, its items and the others each under their heading.
    if (!spaceId.isEmpty() && !here.isEmpty())
        addHeader(L10n::Member::inSpace());
    addRows(here);
    if (!elsewhere.isEmpty()) {
        addHeader(L10n::Member::everywhere());
        addRows(elsewhere);
    }
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* row) {
        if (row->data(member_tasks_sheet::RowDelegate::headerRole).toBool())
            return;
        const int at = row->data(member_tasks_sheet::RowDelegate::itemRole).toInt();
        if (at >= 0 && at < items_.size() && onOpen_)
            onOpen_(items_.at(at));
        SheetHost::dismissOrHide(this);
    });
    connect(list_, &QListWidget::itemClicked, list_, &QListWidget::itemActivated);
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

QList<Item> MemberTasksSheet::tasksOf(const QList<Item>& open, const QString& userId, const QString& spaceId)
{
    QList<Item> out;
    for (const Item& item : open) {
        if (item.status == ItemStatus::open && item.assignedUserIds().contains(userId) && (spaceId.isEmpty() || item.spaceId == spaceId))
            out.append(item);
    }
    std::stable_sort(out.begin(), out.end(), [](const Item& a, const Item& b) {
        if (a.dueAt.has_value() != b.dueAt.has_value())
            return a.dueAt.has_value();
        return a.dueAt && *a.dueAt < *b.dueAt;
    });
    return out;
}

QList<Item> MemberTasksSheet::tasksElsewhere(const QList<Item>& open, const QString& userId, const QString& spaceId)
{
    QList<Item> others = tasksOf(open, userId, QString());
    others.removeIf([&](const Item& item) { return item.spaceId == spaceId; });
    return others;
}

void MemberTasksSheet::addHeader(const QString& title)
{
    auto* row = new QListWidgetItem(title, list_);
    row->setData(member_tasks_sheet::RowDelegate::headerRole, true);
    row->setFlags(Qt::ItemIsEnabled);
}

void MemberTasksSheet::addRows(const QList<Item>& items)
{
    const L10n::Formatter format;
    for (const Item& item : items) {
        auto* row = new QListWidgetItem(item.title, list_);
        const QString due =
            item.dueAt ? format.relativeDay(item.dueAt->toLocalTime().date(), QDate::currentDate()) : QString();
        row->setData(member_tasks_sheet::RowDelegate::dueRole, due);
        row->setData(member_tasks_sheet::RowDelegate::itemRole, int(items_.size()));
        // Screen readers hear the due day with the title.
        row->setData(Qt::AccessibleDescriptionRole, due);
        items_.append(item);
    }
}
