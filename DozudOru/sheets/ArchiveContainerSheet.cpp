/*
 * Lays out the archive sheet once in the constructor and from then on redraws it from the model.
 * The user's actions go to the model, directly for the destination and as tasks for loading and
 * archiving; the model's changed signal leads back to refresh(), which copies its state into the
 * widgets. No state of the archive is kept here, so the model alone decides what is shown, enabled
 * or finished. While the model is busy, an event filter on the surrounding window holds back the
 * ways of closing that the Cancel button does not cover.
 */
#include "DozudOru/sheets/ArchiveContainerSheet.h"

#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Spaces.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace archive_container_sheet {

// The label has no parent yet, so the caller must put it into a layout that sits on a widget,
// which then owns it.
QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color)
{
    auto* label = new QLabel(content);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

// Adding the rows to the layout makes the new widget their parent, so hiding or deleting the
// column takes the rows with it.
QWidget* column(const QList<QWidget*>& rows)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    for (QWidget* row : rows)
        layout->addWidget(row);
    return widget;
}

// The island floating off, over the form of an island's archive in the
// pixel world; none for a circle or without the pixel world.
QWidget* hero(const ArchiveContainerModel::Target& target, AppData& data)
{
    // get_if gives null when the target holds its other alternative, so the island is read only
    // after this test.
    const Space* space = std::get_if<Space>(&target);
    if (!space || !PixelWorldSetting::enabled())
        return nullptr;
    auto* hero = new SheetHero(SheetHero::Art::island(*space, &data),
                               L10n::Islands::Sheets::archiveTitle(SpaceDisplay::displayName(*space)),
                               L10n::Islands::Sheets::archiveHint());
    hero->setObjectName(QStringLiteral("spaces.archive.hero"));
    return hero;
}

} // namespace archive_container_sheet


ArchiveContainerSheet::ArchiveContainerSheet(AppData& data, ArchiveContainerModel::Target target,
                                             std::function<void()> onArchived, QWidget* parent)
    : Screen(parent), model_(new ArchiveContainerModel(data, std::move(target), std::move(onArchived), this))
{
    setObjectName(QStringLiteral("spaces.archive"));
    // The lambda reads model_ whenever it is called; the initialiser list has already created the
    // model, as a child of this sheet.
    SheetWork::busyWhile(this, [this] { return model_->busy(); });
    auto* header = new SheetHeader(L10n::Spaces::Archive::action(), this);
    cancel_ = header->addCancelButton(QStringLiteral("spaces.archive.cancel"), [this] { close(); });

    auto* form = new AdaptiveForm(this);
    // Without a hero the form gets no row for it, rather than an empty one.
    if (QWidget* hero = archive_container_sheet::hero(model_->target(), data))
        form->addRow(hero);
    form->addRow(archive_container_sheet::column({archive_container_sheet::text(L10n::Spaces::Archive::history(), TypeScale::Style::footnote, Theme::text()),
                         archive_container_sheet::text(L10n::Spaces::Archive::linksClose(), TypeScale::Style::footnote, Theme::textMuted())}));
    loadingRow_ = ProgressSpinner::centred();
    loadingRow_->setObjectName(QStringLiteral("spaces.archive.loading"));
    form->addRow(loadingRow_);

    destination_ = new QComboBox;
    destination_->setObjectName(QStringLiteral("spaces.archive.destination"));
    destination_->setAccessibleName(L10n::Item::Card::space());
    // Qt emits activated only when the user picks a row, so refilling the list in refresh() can't
    // change the model's destination. The row's data, not its position, carries the space id.
    connect(destination_, &QComboBox::activated, this,
            [this](int index) { model_->setDestination(destination_->itemData(index).toString()); });
    moveSection_ = archive_container_sheet::column({archive_container_sheet::text(L10n::Spaces::Archive::moveHint(), TypeScale::Style::footnote, Theme::text()),
                           archive_container_sheet::text(L10n::Item::Card::space(), TypeScale::Style::footnote, Theme::textMuted()), destination_});
    form->addRow(moveSection_);

    failure_ = archive_container_sheet::text(QString(), TypeScale::Style::body, Theme::danger());
    failure_->setObjectName(QStringLiteral("spaces.archive.failure"));
    retry_ = new QPushButton(L10n::Common::retry());
    retry_->setObjectName(QStringLiteral("spaces.archive.retry"));
    // Runs the same load as the appearance task; refresh() offers this button only while nothing
    // has been loaded.
    connect(retry_, &QPushButton::clicked, this, [this] {
        tasks().start(QStringLiteral("retry"), [this](TaskGuard) { return model_->load(); });
    });
    form->addRow(archive_container_sheet::column({failure_, retry_}));

    // Created without text, because refresh() picks the wording by whether there are open tasks to
    // move.
    archive_ = new QPushButton;
    archive_->setObjectName(QStringLiteral("spaces.archive.confirm"));
    ZazorButtonRoles::set(archive_, ZazorButtonRole::plainDestructive);
    connect(archive_, &QPushButton::clicked, this, [this] {
        tasks().start(QStringLiteral("archive"), [this](TaskGuard) { return model_->archive(); });
    });
    form->addRow(archive_);
    busyRow_ = ProgressSpinner::centred();
    busyRow_->setObjectName(QStringLiteral("spaces.archive.busy"));
    form->addRow(busyRow_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(form);

    // Connected before the load is registered, so no change that the load reports is missed. The
    // first refresh() must stay last: it uses all the widget pointers, which have no value until
    // the lines above set them.
    connect(model_, &ArchiveContainerModel::changed, this, &ArchiveContainerSheet::refresh);
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) { return model_->load(); });
    refresh();
}

void ArchiveContainerSheet::refresh()
{
    const ArchiveContainerModel& model = *model_;
    cancel_->setEnabled(!model.busy());
    loadingRow_->setVisible(model.loading());
    moveSection_->setVisible(model.hasOpen());
    {
        // The list is rebuilt on each change, and the blocker keeps the box from announcing the
        // passing states between clear() and the restored selection.
        const QSignalBlocker blocker(destination_);
        destination_->clear();
        destination_->addItem(L10n::Spaces::Archive::choose(), QString());
        for (const Space& space : model.destinations())
            destination_->addItem(SpaceDisplay::displayName(space), space.id);
        // findData() returns -1 for an id that is not in the list, and max() turns that into row
        // 0, the prompt to choose. With two destinations and the second one chosen, the row is 2,
        // since the prompt takes row 0.
        destination_->setCurrentIndex(std::max(0, destination_->findData(model.destination())));
    }
    failure_->setVisible(model.failure().has_value());
    failure_->setText(model.failure().value_or(QString()));
    // Retry belongs to a failed load only. If the list has loaded and archiving then fails, the
    // message appears alone and the archive button remains the way to try again.
    retry_->setVisible(model.failure().has_value() && !model.loaded() && !model.loading());
    archive_->setText(model.hasOpen() ? L10n::Spaces::Archive::moveAndArchive() : L10n::Spaces::Archive::confirm());
    archive_->setEnabled(model.canArchive());
    busyRow_->setVisible(model.busy());
    // Checked last, after the widgets show the final state.
    if (model.finished())
        close();
}

void ArchiveContainerSheet::close()
{
    SheetHost::dismissOrHide(this);
}

void ArchiveContainerSheet::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // The surrounding window is looked up on show, when the sheet has its place in it. Showing the
    // sheet again does no harm, as Qt keeps a filter object just once per watched object.
    if (QWidget* host = window(); host && host != this)
        host->installEventFilter(this);
}

bool ArchiveContainerSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (model_->busy()) {
        if (event->type() == QEvent::Close) {
            // Returning true only stops the event's delivery. A close event starts out accepted,
            // so without ignore() the window would still close.
            event->ignore();
            return true;
        }
        // A key press that the focused widget leaves unhandled travels up to the window, where
        // this filter swallows Escape. Other keys, and all events while the model is idle, go on
        // to the base class.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
    }
    return Screen::eventFilter(watched, event);
}
