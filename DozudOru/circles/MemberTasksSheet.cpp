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

#include <algorithm>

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
    for (const Item& item : items_) {
        QString line = item.title;
        if (item.dueAt)
            line += QStringLiteral("\n") + format.relativeDay(item.dueAt->toLocalTime().date(), QDate::currentDate());
        auto* row = new QListWidgetItem(line, list_);
        row->setSizeHint(QSize(0, 44));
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
