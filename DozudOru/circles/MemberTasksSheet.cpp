#include "DozudOru/circles/MemberTasksSheet.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/NativeLayout.h"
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

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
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

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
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
    items_ = tasksOf(open, person.userId, spaceId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(person.name.value_or(QStringLiteral(u"\u2014")), this);
    header->addDoneButton(QStringLiteral("memberTasks.done"), [this] { SheetHost::dismissOrHide(this); });
    layout->addWidget(header);
    list_->setObjectName(QStringLiteral("memberTasks.list"));
    NativeLayout::listStyle(list_);
    const L10n::Formatter format;
    list_->setItemDelegate(new member_tasks_sheet::RowDelegate(list_));
    for (const Item& item : items_) {
        auto* row = new QListWidgetItem(item.title, list_);
        const QString due =
            item.dueAt ? format.relativeDay(item.dueAt->toLocalTime().date(), QDate::currentDate()) : QString();
        row->setData(member_tasks_sheet::RowDelegate::dueRole, due);
        // Screen readers hear the due day with the title.
        row->setData(Qt::AccessibleDescriptionRole, due);
    }
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* row) {
        const int at = list_->row(row);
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
