/*
 * Shows a title and, for space and smart routes, a checkable list filled from the local store. The
 * constructor creates only the widgets the route's kind needs, so field_ and list_ stay null for
 * the others. Commits to the item or space table refill the list through reload(). Ticks and new
 * tasks go to AppData and do not edit the rows here, and filling_ separates a user's tick from the
 * changes reload() makes itself.
 */
#include "DozudOru/root/routes/PendingItemList.h"

#include "DozudOru/app/AppData.h"
#include "ZazorKit/tasks/SmartList.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Islands.h"
#include "store/LocalStore.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

namespace pending_item_list {

// Holds the item's id on its row, so a tick can be traced back to the store.
constexpr int itemIdRole = Qt::UserRole + 1;

}  // namespace pending_item_list

PendingItemList::PendingItemList(const Route& route, AppData& data, QWidget* parent)
    : Screen(parent), route_(route), data_(data)
{
    setObjectName(QStringLiteral("route.itemList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::xl), int(Theme::Space::l), int(Theme::Space::xl), int(Theme::Space::l));
    layout->setSpacing(int(Theme::Space::m));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("route.title"));
    title_->setFont(TypeScale::font(TypeScale::Style::title));
    layout->addWidget(title_);

    const bool showsItems = route.kind() == Route::Kind::space || route.kind() == Route::Kind::smart;
    if (route.kind() == Route::Kind::space) {
        field_ = new QLineEdit(this);
        field_->setObjectName(QStringLiteral("route.addField"));
        field_->setPlaceholderText(L10n::Islands::addPlaceholder());
        connect(field_, &QLineEdit::returnPressed, this, &PendingItemList::add);
        layout->addWidget(field_);
    }
    if (showsItems) {
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("route.items"));
        list_->setFrameShape(QFrame::NoFrame);
        connect(list_, &QListWidget::itemChanged, this, &PendingItemList::toggled);
        layout->addWidget(list_, 1);
        // Space commits count as well, because the title is the space's name. With this screen as
        // the context, the connection ends when the screen is deleted.
        connect(&data_.store(), &LocalStore::committed, this, [this](const QStringList& tables) {
            if (tables.contains(QStringLiteral("item")) || tables.contains(QStringLiteral("space")))
                reload();
        });
    } else {
        // With no list to fill the height, the stretch keeps the title at the top.
        layout->addStretch();
    }
    reload();
}

QString PendingItemList::title() const
{
    if (route_.kind() == Route::Kind::smart) {
        if (const std::optional<SmartList> list = SmartList::fromRaw(route_.id()))
            return list->title();
    }
    if (route_.kind() == Route::Kind::space) {
        try {
            for (const Space& space : data_.store().spaces()) {
                if (space.id == route_.id())
                    return SpaceDisplay::displayName(space);
            }
        } catch (const std::exception&) {
        }
    }
    // Reached by routes of other kinds, a smart list id that is not recognised, a space the store
    // does not have, and a failed read.
    return L10n::Islands::List::back();
}

void PendingItemList::reload()
{
    // Comes before the test for a list, so that routes without one still get their title.
    title_->setText(title());
    if (!list_)
        return;
    QList<Item> items;
    try {
        if (route_.kind() == Route::Kind::space) {
            items = data_.store().items(LocalStore::Filter::space(route_.id()));
        } else if (const std::optional<SmartList> list = SmartList::fromRaw(route_.id())) {
            // Both calls below work on this one read, so they see the same state of the store; the
            // rows from completed() follow those from apply().
            const QList<Item> all = data_.store().items(LocalStore::Filter::all());
            items = list->apply(all, data_.userId()) + list->completed(all, data_.userId());
        }
    } catch (const std::exception&) {
        // Returns before the list is cleared, so a failed read leaves the previous rows in place.
        return;
    }
    // Each row joins the list as it is constructed, so setting its flags, check state and id emits
    // itemChanged. Without this flag toggled() would take filling the list for ticks and toggle
    // the items.
    filling_ = true;
    list_->clear();
    for (const Item& item : items) {
        auto* row = new QListWidgetItem(item.title, list_);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(data_.showsDone(item) ? Qt::Checked : Qt::Unchecked);
        row->setData(pending_item_list::itemIdRole, item.id);
    }
    filling_ = false;
}

// Connected only to the field's returnPressed, so field_ is not null here and the route's id is
// that of a space.
void PendingItemList::add()
{
    if (data_.addTask(field_->text(), route_.id(), true) || !field_->text().trimmed().isEmpty())
        field_->clear();
}

void PendingItemList::toggled(QListWidgetItem* row)
{
    if (filling_)
        return;
    try {
        // The item is read again by its id, so the toggle starts from what the store holds now and
        // not from what the row showed. An item that has since gone is left alone.
        if (const std::optional<Item> item = data_.store().item(row->data(pending_item_list::itemIdRole).toString()))
            data_.toggleDone(*item);
    } catch (const std::exception&) {
    }
}
