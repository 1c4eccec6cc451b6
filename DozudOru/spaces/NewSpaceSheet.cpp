/*
 * Builds the widgets over a NewSpaceForm and keeps the two in step. A user's edit goes from a
 * widget into the form, and the form's changed signal brings refresh, which writes the form's
 * state back into the widgets. The two looks build different widgets, so some pointers stay null
 * and refresh tests them before use. Destinations pass between picker and form as row numbers, so
 * destinationAt, indexOf and destinationTitles have to agree on the order of the rows. Confirming
 * starts the form's create, and its finished signal dismisses the sheet.
 */
#include "DozudOru/spaces/NewSpaceSheet.h"

#include "DozudOru/islands/IconField.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/spaces/SpaceKindPicker.h"
#include "DozudOru/world/interior/IslandAppearancePreview.h"
#include "design-system/ZazorStyle.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorSegmentedControl.h"
#include "l10n/generated/Spaces.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace new_space_sheet {

// The rows of the "Where" picker, in order: only me, each circle, a new one.
NewSpaceForm::Destination destinationAt(const QList<FamilyCircle>& circles, int index)
{
    // A negative index, such as a combo box without a selection has, also falls back to the
    // personal space.
    if (index <= 0)
        return NewSpaceForm::Destination::onlyMe();
    // Row 0 is taken, so circle rows are shifted by one: with two circles, index 1 gives
    // circles[0], index 2 gives circles[1], and index 3 falls through to the new circle.
    if (index <= circles.size())
        return NewSpaceForm::Destination::circle(circles[index - 1].id);
    return NewSpaceForm::Destination::newCircle();
}

// The inverse of destinationAt, used by refresh to mark the chosen row. With two circles, a new
// circle gives 3 and the second circle gives 2.
int indexOf(const QList<FamilyCircle>& circles, const NewSpaceForm::Destination& destination)
{
    using Kind = NewSpaceForm::Destination::Kind;
    if (destination.kind == Kind::newCircle)
        return int(circles.size()) + 1;
    if (destination.kind == Kind::circle) {
        for (int i = 0; i < circles.size(); ++i) {
            if (circles[i].id == destination.circleId)
                return i + 1;
        }
        // The chosen circle is not in the list, so no row stands for it. As a combo box index, -1
        // means no selection, which avoids showing a wrong destination.
        return -1;
    }
    return 0;
}

// There are at least two titles even without circles, and the new circle stays last:
// buildDestination puts the plus icon on the last row.
QStringList destinationTitles(const QList<FamilyCircle>& circles)
{
    QStringList titles{L10n::Spaces::onlyMe()};
    for (const FamilyCircle& circle : circles)
        titles.append(circle.name);
    titles.append(L10n::Spaces::New::circleOption());
    return titles;
}

// QLineEdit::setText moves the cursor to the end and clears the undo history. Since refresh also
// runs while the user types, equal text is left alone; otherwise a letter typed into the middle of
// a word would throw the cursor behind it.
void setTextKeepingCursor(QLineEdit* field, const QString& text)
{
    if (field && field->text() != text)
        field->setText(text);
}

} // namespace new_space_sheet

// The inputs are moved into the form first, so everything below reads them through form_->inputs()
// and not from the parameter. The widgets exist before changed is connected and before the first
// refresh, which uses private_ and newCircleSection_ among others.
NewSpaceSheet::NewSpaceSheet(NewSpaceForm::Inputs inputs, AppData* data, QWidget* parent)
    : SpaceFormSheet(QStringLiteral("newSpace"), parent), form_(new NewSpaceForm(std::move(inputs), this))
{
    setTitle(form_->inputs().startsWithNewCircle ? L10n::Spaces::New::circleOption() : L10n::Spaces::New::title());
    setConfirmText(L10n::Spaces::New::create());
    if (form_->pixelWorld()) {
        // The island about to be made, from the outside or inside its house.
        preview_ = new IslandAppearancePreview(previewSpace(), data);
        preview_->setObjectName(QStringLiteral("newSpace.preview"));
        addRow(preview_);
    }
    buildName();
    // The pixel world has no icon field, so icon_ stays null there.
    if (!form_->pixelWorld())
        buildIcon();
    buildKind();
    if (form_->showsDestination())
        buildDestination();
    if (form_->inputs().startsWithNewCircle)
        buildNewCircle();
    buildPrivate();

    connect(form_, &NewSpaceForm::changed, this, &NewSpaceSheet::refresh);
    connect(form_, &NewSpaceForm::finished, this, &SpaceFormSheet::dismiss);
    // The isSaving test keeps a second confirm from starting another creation beside the running
    // one. The returned task is dropped, because a QCoro task runs on without its handle and the
    // outcome comes back through the form's signals.
    connect(this, &SpaceFormSheet::confirmed, this, [this] {
        if (form_->canCreate() && !form_->isSaving())
            form_->create();
    });
    // Nothing has been signalled yet, so the first fill of the widgets is asked for here.
    refresh();
}

// A show event can come more than once in the sheet's life; the form itself tells the first
// appearance from later ones.
void NewSpaceSheet::showEvent(QShowEvent* event)
{
    SpaceFormSheet::showEvent(event);
    form_->appear();
}

void NewSpaceSheet::buildName()
{
    QVBoxLayout* section = addSection(L10n::Spaces::New::name(), QStringLiteral("newSpace.nameSection"));
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("newSpace.name"));
    name_->setPlaceholderText(L10n::Spaces::New::name());
    name_->setAccessibleName(L10n::Spaces::New::name());
    NativeLayout::textFieldStyle(name_);
    // textEdited fires for the user's typing only, not for setText, so the text refresh writes
    // does not come back as an edit.
    connect(name_, &QLineEdit::textEdited, form_, &NewSpaceForm::setName);
    section->addWidget(name_);
}

void NewSpaceSheet::buildIcon()
{
    icon_ = new IconField;
    icon_->setObjectName(QStringLiteral("newSpace.icon"));
    connect(icon_, &IconField::iconChanged, form_, &NewSpaceForm::setIcon);
    addRow(icon_);
}

// Builds either the menu or the tiles, never both; the other pointer stays null.
void NewSpaceSheet::buildKind()
{
    QVBoxLayout* section = addSection(L10n::Spaces::New::kind(), QStringLiteral("newSpace.kindSection"));
    if (form_->pixelWorld()) {
        kindMenu_ = new QComboBox;
        kindMenu_->setObjectName(QStringLiteral("newSpace.kindMenu"));
        kindMenu_->setAccessibleName(L10n::Spaces::New::kind());
        NativeLayout::pickerStyle(kindMenu_);
        // Each item carries the kind's wire word as its data, so the row can be found from the
        // kind in refresh and the kind from the row below, whatever the titles or their order.
        for (const auto& [kind, word] : wireWords(SpaceKindOption{}))
            kindMenu_->addItem(kindName(kind), QString::fromLatin1(word));
        connect(kindMenu_, &QComboBox::activated, form_, [this](int index) {
            // A word that matches no option leaves the form's kind as it was.
            if (auto kind = fromRaw<SpaceKindOption>(kindMenu_->itemData(index).toString()))
                form_->setKind(*kind);
        });
        section->addWidget(kindMenu_);
        return;
    }
    kindTiles_ = new SpaceKindPicker;
    kindTiles_->setObjectName(QStringLiteral("newSpace.kind"));
    connect(kindTiles_, &SpaceKindPicker::selectionChanged, form_, &NewSpaceForm::setKind);
    section->addWidget(kindTiles_);
}

// The menu and the radio rows share one list of titles, so a row number means the same destination
// in both.
void NewSpaceSheet::buildDestination()
{
    // Headed "Where" in both looks; the pixel world's menu carries the label too.
    QVBoxLayout* section = addSection(L10n::Spaces::New::location(), QStringLiteral("newSpace.where"));
    const QList<FamilyCircle>& circles = form_->inputs().circles;
    const QStringList titles = new_space_sheet::destinationTitles(circles);
    if (form_->pixelWorld()) {
        whereMenu_ = new QComboBox;
        whereMenu_->setObjectName(QStringLiteral("newSpace.whereMenu"));
        whereMenu_->setAccessibleName(L10n::Spaces::New::location());
        NativeLayout::pickerStyle(whereMenu_);
        whereMenu_->addItems(titles);
        whereMenu_->setItemIcon(titles.size() - 1, SymbolTable::icon(u"plus", Theme::text()));
        // activated comes from the user's choice only, so setCurrentIndex in refresh does not set
        // the destination again.
        connect(whereMenu_, &QComboBox::activated, this, &NewSpaceSheet::chooseDestination);
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(L10n::Spaces::New::location());
        row->addWidget(label);
        row->addWidget(whereMenu_, 1);
        section->addLayout(row);
    } else {
        for (int i = 0; i < titles.size(); ++i) {
            auto* row = new QRadioButton(titles[i]);
            row->setObjectName(QStringLiteral("newSpace.where.%1").arg(i));
            if (i == titles.size() - 1)
                row->setIcon(SymbolTable::icon(u"plus", Theme::text()));
            connect(row, &QRadioButton::clicked, this, [this, i] { chooseDestination(i); });
            whereRows_.append(row);
            section->addWidget(row);
        }
    }
    // The circle's fields are built at once and stay in the layout; refresh shows them when the
    // new circle is the chosen destination.
    QWidget* fields = circleFields(QStringLiteral("newSpace.where"));
    section->addWidget(fields);
}

// The section's widget is kept in newCircleSection_, by which refresh knows the fields that stay
// visible and what to disable once the circle exists.
void NewSpaceSheet::buildNewCircle()
{
    QVBoxLayout* section = addSection(L10n::Spaces::New::circleOption(), QStringLiteral("newSpace.newCircle"),
                                      &newCircleSection_);
    section->addWidget(circleFields(QStringLiteral("newSpace.newCircle")));
}

// Called by both buildDestination and buildNewCircle, hence the prefix that keeps object names
// apart and the lists through which refresh reaches every set of fields. The box has no parent
// until the caller adds it to a section's layout.
QWidget* NewSpaceSheet::circleFields(const QString& prefix)
{
    auto* box = new QWidget;
    box->setObjectName(prefix + QStringLiteral(".circle"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* name = new QLineEdit(box);
    name->setObjectName(prefix + QStringLiteral(".circleName"));
    name->setPlaceholderText(L10n::Spaces::NewCircle::name());
    name->setAccessibleName(L10n::Spaces::NewCircle::name());
    NativeLayout::textFieldStyle(name);
    connect(name, &QLineEdit::textEdited, form_, &NewSpaceForm::setNewCircleName);
    column->addWidget(name);
    circleNames_.append(name);

    auto* segments = new ZazorSegmentedControl(box);
    const QList<QPair<QString, QString>> kinds{{QStringLiteral("family"), L10n::Spaces::NewCircle::family()},
                                               {QStringLiteral("friends"), L10n::Spaces::NewCircle::friends()}};
    for (const auto& [word, title] : kinds) {
        QPushButton* segment = segments->addSegment(prefix + QStringLiteral(".circleKind.") + word, title);
        // refresh compares this word with the form's circle kind to check the right segment.
        segment->setProperty("word", word);
        // The word is copied into the lambda, as the local list is gone by the time of a click.
        connect(segment, &QPushButton::clicked, form_, [this, word = word] { form_->setNewCircleKind(word); });
        circleKinds_.append(segment);
    }
    column->addWidget(segments);
    circleBoxes_.append(box);
    return box;
}

void NewSpaceSheet::buildPrivate()
{
    QVBoxLayout* section = addSection(QString(), QStringLiteral("newSpace.privateSection"));
    private_ = new QCheckBox(L10n::Spaces::New::private_());
    private_->setObjectName(QStringLiteral("newSpace.private"));
    ZazorStyle::setSwitch(private_);
    private_->setIcon(SymbolTable::icon(u"lock", Theme::text()));
    // Unlike clicked, toggled also fires when refresh calls setChecked with a new value; the
    // refreshing_ flag stops that from starting a nested refresh.
    connect(private_, &QCheckBox::toggled, form_, &NewSpaceForm::setPrivate);
    section->addWidget(private_);
    addFooter(section, L10n::Spaces::New::privateHint());
}

void NewSpaceSheet::chooseDestination(int index)
{
    form_->setDestination(new_space_sheet::destinationAt(form_->inputs().circles, index));
}

// Only the fields set here differ from a default Space. Nothing is created by it: the result goes
// to the preview alone.
Space NewSpaceSheet::previewSpace() const
{
    // The look the island is made with (onboarding's starter) shows too;
    // the id follows the kind, so that another kind draws another island.
    Space space;
    space.kind = toRaw(form_->kind());
    space.id = QStringLiteral("new-") + space.kind;
    space.name = form_->name();
    space.island = form_->inputs().island;
    return space;
}

// Writes the whole state of the form into the widgets, whichever of them were built, and can run
// at any time after the constructor has made them.
void NewSpaceSheet::refresh()
{
    // Setting a widget can signal back into the form, whose changed would lead here again. The
    // outer run finishes the update, so the nested one returns.
    if (refreshing_)
        return;
    refreshing_ = true;
    new_space_sheet::setTextKeepingCursor(name_, form_->name());
    if (preview_)
        preview_->setSpace(previewSpace());
    // Set only on a difference, so that an edit made in the field itself is not written back into
    // it.
    if (icon_ && icon_->icon() != form_->icon())
        icon_->setIcon(form_->icon());
    if (kindTiles_ && kindTiles_->selection() != form_->kind())
        kindTiles_->setSelection(form_->kind());
    if (kindMenu_)
        kindMenu_->setCurrentIndex(kindMenu_->findData(toRaw(form_->kind())));
    const int where = new_space_sheet::indexOf(form_->inputs().circles, form_->destination());
    if (whereMenu_)
        whereMenu_->setCurrentIndex(where);
    for (int i = 0; i < whereRows_.size(); ++i)
        whereRows_[i]->setChecked(i == where);
    const bool asksCircle = form_->destination().kind == NewSpaceForm::Destination::Kind::newCircle;
    // A box in the section of its own stays visible whatever the destination; the one under the
    // "Where" rows follows the choice.
    for (QWidget* box : circleBoxes_)
        box->setVisible(asksCircle || box->parentWidget() == newCircleSection_);
    for (QLineEdit* name : circleNames_)
        new_space_sheet::setTextKeepingCursor(name, form_->newCircleName());
    for (QPushButton* segment : circleKinds_)
        segment->setChecked(segment->property("word").toString() == form_->newCircleKind());
    // Once the circle has been made, a retry goes on with it, so a name or kind edited now would
    // no longer reach it.
    if (newCircleSection_)
        newCircleSection_->setEnabled(!form_->createdCircle());
    private_->setChecked(form_->isPrivate());
    setConfirmEnabled(form_->canCreate());
    setSaving(form_->isSaving());
    // Released before the alert, so that a change raised from here on is drawn again.
    refreshing_ = false;
    // Every change passes here while the error stands, so an open alert keeps a second one from
    // being stacked on it. The callback holds a guarded pointer because it runs later, when the
    // form may be gone.
    if (form_->error() && !alert())
        showAlert(*form_->error(), [form = QPointer<NewSpaceForm>(form_)] {
            if (form)
                form->clearError();
        });
}
