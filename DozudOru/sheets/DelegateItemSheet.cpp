/*
 * Lists the islands a task can be moved to, asks for confirmation and carries out the move. What
 * is listed comes from the model's spaces joined with the circles held here, which are read from
 * the cache first and then from the service; whenever either changes, rebuild draws the whole list
 * anew. A click on an island goes through select to a dialog, whose answer leads to confirmMove or
 * cancelMove. The busy flag ties these together: while it is set, the list is disabled, a spinner
 * shows and select ignores new picks.
 */
#include "DozudOru/sheets/DelegateItemSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/sheets/DelegationRules.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Spaces.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace delegate_item_sheet {

QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color)
{
    auto* label = new QLabel(content);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

// Auto default is off so that a row holding the focus does not become the button that Return
// presses in a dialog.
QPushButton* rowButton(const QString& objectName, const QString& title)
{
    auto* button = new QPushButton(title);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setAutoDefault(false);
    // A list's row: its title at the leading edge, under the section's name.
    ZazorStyle::setLeadingAligned(button);
    return button;
}

} // namespace delegate_item_sheet


DelegateItemSheet::DelegateItemSheet(AppData& data, ItemCardModel& model, ZazorClient client,
                                     std::function<void()> onMoved, NewCircleSheet newCircle, QWidget* parent)
    : Screen(parent), data_(data), model_(model), client_(std::move(client)), onMoved_(std::move(onMoved)),
      newCircle_(std::move(newCircle)), sections_(new QVBoxLayout), newCircleHost_(new SheetHost(this))
{
    setObjectName(QStringLiteral("item.delegate"));
    // Cancel closes the sheet also while a move runs; the move goes on.
    auto* header = new SheetHeader(L10n::Item::Card::Delegate::title(), this);
    header->addCancelButton(QStringLiteral("item.delegate.cancel"), [this] { close(); });
    auto* form = new AdaptiveForm(this);
    // The setting is read once, here. Without the slot refreshHero does nothing, so a sheet built
    // while the setting is off stays without the header for its whole life.
    if (PixelWorldSetting::enabled()) {
        heroSlot_ = new QVBoxLayout;
        heroSlot_->setContentsMargins(0, 0, 0, 0);
        auto* slot = new QWidget;
        slot->setLayout(heroSlot_);
        form->addRow(slot);
    }
    list_ = new QWidget;
    sections_->setContentsMargins(0, 0, 0, 0);
    sections_->setSpacing(int(Theme::Space::l));
    list_->setLayout(sections_);
    // The header with Cancel lies outside this widget, so disabling the list during a move leaves
    // Cancel usable.
    form->addRow(list_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(form);
    connect(&model_, &ItemCardModel::spacesChanged, this, &DelegateItemSheet::rebuild);
    newCircleHost_->setWriteBack([this] { showsNewCircle_ = false; });
    addAppearanceTask(QStringLiteral("circles"), [this](TaskGuard) { return loadCircles(); });
    // The cached circles are needed before the first rebuild: an island whose circle is not loaded
    // is no target, and the list would start without islands.
    circles_ = SpacesCache::load(data_.store());
    rebuild();
}

QList<Space> DelegateItemSheet::targets() const
{
    return DelegationRules::targets(model_.spaces(), circles_, data_.userId());
}

// Draws from the cache first, so the list is filled while the service is asked, then replaces the
// circles with the answer. The guarded pointer is checked after the wait, before any member is
// touched.
QCoro::Task<> DelegateItemSheet::loadCircles()
{
    QPointer<DelegateItemSheet> self(this);
    circles_ = SpacesCache::load(data_.store());
    rebuild();
    try {
        const QList<FamilyCircle> answer = co_await client_.circles();
        if (!self)
            co_return;
        circles_ = answer;
        rebuild();
    } catch (...) {
        // The cached circles stay.
    }
}

void DelegateItemSheet::select(const Space& island)
{
    if (busy_)
        return;
    // Kept as a copy until the dialog is answered; confirmMove takes it from here.
    selected_ = island;
    const QString name = SpaceDisplay::displayName(island);
    QMessageBox* dialog = new QMessageBox(QMessageBox::Question, QString(), L10n::Item::Card::Delegate::confirm(name),
                                          QMessageBox::NoButton, this);
    dialog->setObjectName(QStringLiteral("item.delegate.confirm"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* move = dialog->addButton(L10n::Item::Card::Delegate::move(), QMessageBox::AcceptRole);
    move->setObjectName(QStringLiteral("item.delegate.move"));
    QPushButton* cancel = dialog->addButton(L10n::Common::cancel(), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("item.delegate.confirmCancel"));
    // Any ending other than the move button, Escape included, counts as a cancel and clears the
    // selection.
    connect(dialog, &QMessageBox::finished, this, [this, dialog, move] {
        if (dialog->clickedButton() == move)
            tasks().start(QStringLiteral("move"), [this](TaskGuard) { return confirmMove(); });
        else
            cancelMove();
    });
    // Returns at once, without waiting for an answer; the result arrives through the finished
    // signal above.
    dialog->open();
}

void DelegateItemSheet::cancelMove()
{
    selected_.reset();
}

QCoro::Task<> DelegateItemSheet::confirmMove()
{
    // The selection is taken and cleared in one go, so a second call finds nothing and ends
    // without moving again.
    const std::optional<Space> island = selected_;
    selected_.reset();
    if (!island)
        co_return;
    QPointer<DelegateItemSheet> self(this);
    busy_ = true;
    rebuild();
    // When the model refuses the move, the list is enabled again and the sheet stays open, without
    // a call to the host.
    if (!model_.moveToSpace(island->id)) {
        busy_ = false;
        rebuild();
        co_return;
    }
    // Copied before the wait, since the member is destroyed with the sheet while this coroutine
    // may still need the callback.
    const std::function<void()> onMoved = onMoved_;
    co_await model_.loadPeople();
    // Closed meanwhile, the move still counts: the card hears of it.
    if (onMoved)
        onMoved();
    if (!self)
        co_return;
    busy_ = false;
    close();
    rebuild();
}

// A new circle is added to the local list at once, because an island counts as a target only when
// its circle is known. The island itself gets its row once the model lists it, which is why the
// spaces are loaded again.
void DelegateItemSheet::created(const Space& island, const std::optional<FamilyCircle>& circle)
{
    data_.storeSpace(island, circle);
    if (circle)
        circles_.append(*circle);
    rebuild();
    QPointer<DelegateItemSheet> self(this);
    tasks().start(QStringLiteral("reloadSpaces"), [this](TaskGuard) { return model_.loadSpaces(); });
}

void DelegateItemSheet::refreshHero()
{
    if (!heroSlot_)
        return;
    // The island the task is on, when it is among the targets; else a sample.
    std::optional<Space> island;
    for (const Space& target : targets()) {
        if (target.id == model_.item().spaceId)
            island = target;
    }
    // rebuild runs often, so the illustration is kept as long as the island it shows is equal to
    // the one wanted, including the case of no island both times.
    if (hero_ && island == heroIsland_)
        return;
    heroIsland_ = island;
    // On the first run this pointer is null, and deleting null does nothing. Later, deleting the
    // widget also takes it out of the slot's layout before the new one is added.
    delete hero_;
    hero_ = new SheetHero(SheetHero::Art::island(island, &data_), L10n::Islands::Sheets::delegateTitle(model_.item().title),
                          L10n::Islands::Sheets::delegateHint());
    hero_->setObjectName(QStringLiteral("item.delegate.hero"));
    heroSlot_->addWidget(hero_);
}

// Each section gives a circle's name followed by its islands. The button for a new circle appears
// only when the host supplied a factory, and the hint closes the list even when there is no
// section at all.
void DelegateItemSheet::rebuild()
{
    refreshHero();
    LayoutRows::clear(sections_);
    for (const DelegationRules::Section& section : DelegationRules::sections(targets(), circles_)) {
        auto* group = new QWidget;
        auto* column = new QVBoxLayout(group);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(int(Theme::Space::xs));
        column->addWidget(delegate_item_sheet::text(section.circle.name, TypeScale::Style::footnote, Theme::textMuted()));
        for (const Space& island : section.islands) {
            QPushButton* button = delegate_item_sheet::rowButton(QStringLiteral("item.delegate.island.") + island.id, SpaceDisplay::displayName(island));
            // The island is captured by value, as the sections exist only for the length of this
            // loop.
            connect(button, &QPushButton::clicked, this, [this, island] { select(island); });
            column->addWidget(button);
        }
        sections_->addWidget(group);
    }
    if (newCircle_) {
        QPushButton* button = delegate_item_sheet::rowButton(QStringLiteral("item.delegate.newCircle"), L10n::Spaces::New::circleOption());
        button->setIcon(SymbolTable::icon(u"plus", Theme::primary()));
        connect(button, &QPushButton::clicked, this, [this] {
            showsNewCircle_ = true;
            QPointer<DelegateItemSheet> self(this);
            newCircleHost_->present(QStringLiteral("newCircle"), [this, self] {
                // The callback is handed to another widget, so it holds a guarded pointer and does
                // nothing once this sheet is gone.
                return newCircle_(circles_, [self](const Space& island, const std::optional<FamilyCircle>& circle) {
                    if (self)
                        self->created(island, circle);
                });
            });
        });
        sections_->addWidget(button);
    }
    sections_->addWidget(delegate_item_sheet::text(L10n::Item::Card::Delegate::hint(), TypeScale::Style::footnote, Theme::textMuted()));
    if (busy_)
        sections_->addWidget(ProgressSpinner::centred());
    list_->setEnabled(!busy_);
}

void DelegateItemSheet::close()
{
    SheetHost::dismissOrHide(this);
}
