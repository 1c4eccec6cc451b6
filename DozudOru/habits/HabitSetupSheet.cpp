/*
 * Builds and runs the form that creates a habit or edits the one passed in. The constructor lays
 * out the fields and connects those that others depend on to refresh(); the first show event calls
 * start(), which reads the spaces, awaits the circles and hands over to fill(). From then on
 * refresh() derives hints, visibility, plan lines and the save button from the widgets and from
 * the choices kept beside them: icon, space, circle and people. save() turns the same state into a
 * create or an update body and closes the sheet only on success.
 */
#include "DozudOru/habits/HabitSetupSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/habits/HabitPeople.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/habits/HabitFormRules.h"
#include "ZazorKit/habits/HabitIcons.h"
#include "ZazorKit/habits/HabitText.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/KeyedTasks.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Habits.h"
#include "store/LocalStore.h"

#include <QtCore/QTimeZone>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::HabitIcon;
using Components::Schemas::HabitKind;
using Mode = Components::Schemas::HabitPrivacy::ModePayload;

namespace habit_setup_sheet {

QLabel* heading(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::subheadline, Theme::textMuted());
    label->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    return label;
}

QLabel* hint(const QString& name)
{
    QLabel* label = ThemedText::label({}, TypeScale::Style::footnote, Theme::textMuted());
    label->setWordWrap(true);
    label->setObjectName(name);
    return label;
}

QCheckBox* toggle(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    ZazorStyle::setSwitch(box);
    return box;
}

// The face of an icon cell: the symbol on its rounded tile, drawn inverted
// while its button is the chosen icon.
class IconFace : public QWidget {
public:
    IconFace(QString symbol, QAbstractButton* button) : QWidget(button), symbol_(std::move(symbol)), button_(button)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumHeight(40);
        // The face is a widget of its own, so a toggle of the button has to ask for its repaint
        // here.
        connect(button, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
    }

    bool chosen() const { return button_->isChecked(); }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ContinuousRoundedRect::path(QRectF(rect()), 12),
                         (chosen() ? Theme::text() : Theme::surface2()).current());
        const qreal glyph = 20;
        SymbolTable::paint(painter, QRectF((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph), symbol_,
                           (chosen() ? Theme::background() : Theme::text()).current());
    }

private:
    QString symbol_;
    QAbstractButton* button_;
};

// "Oct 13", "13 окт." as the interface language orders day and short
// month: the day the text names, whatever the user's time zone.
QString weekLabel(const QString& week)
{
    const QDate date = QDate::fromString(week, QStringLiteral("yyyy-MM-dd"));
    // Text that is not a valid date is returned as it came, so the plan line still names its week.
    if (!date.isValid())
        return week;
    return L10n::Formatter().dayMonth(date, L10n::Formatter::Length::abbreviated);
}

}  // namespace habit_setup_sheet

// An empty `habit` means a new one. Members are initialised in the order the class declares them,
// so each block has to be declared before the fields that take it as their parent. The labels made
// without a parent get one when they are added to a layout.
HabitSetupSheet::HabitSetupSheet(AppData& data, std::optional<Habit> habit, QWidget* parent)
    : QWidget(parent),
      data_(data),
      habit_(std::move(habit)),
      tasks_(new KeyedTasks(this)),
      title_(new QLineEdit(this)),
      kind_(new ZazorSegmentedControl(this)),
      kindHint_(habit_setup_sheet::hint(QStringLiteral("habitForm.kindHint"))),
      buildBlock_(new QWidget(this)),
      target_(new QSpinBox(buildBlock_)),
      reduceBlock_(new QWidget(this)),
      now_(new QSpinBox(reduceBlock_)),
      withPlan_(habit_setup_sheet::toggle(L10n::Habits::Form::plan(), QStringLiteral("habitForm.plan"), reduceBlock_)),
      planLines_(ThemedText::label({}, TypeScale::Style::subheadline, Theme::text())),
      planHint_(habit_setup_sheet::hint(QStringLiteral("habitForm.planHint"))),
      triggers_(new QLineEdit(reduceBlock_)),
      island_(new QComboBox(this)),
      remind_(habit_setup_sheet::toggle(L10n::Habits::Form::remind(), QStringLiteral("habitForm.remind"), this)),
      mode_(new ZazorSegmentedControl(this)),
      peopleBlock_(new QWidget(this)),
      peopleList_(new QVBoxLayout(peopleBlock_)),
      circle_(new QComboBox(this)),
      showBlock_(new QWidget(this)),
      showName_(habit_setup_sheet::toggle(L10n::Habits::Privacy::name(), QStringLiteral("habitForm.show.name"), showBlock_)),
      showStreak_(habit_setup_sheet::toggle(L10n::Habits::Privacy::streak(), QStringLiteral("habitForm.show.streak"), showBlock_)),
      showWeek_(habit_setup_sheet::toggle(L10n::Habits::Privacy::week(), QStringLiteral("habitForm.show.week"), showBlock_)),
      showSlips_(habit_setup_sheet::toggle(L10n::Habits::Privacy::slips(), QStringLiteral("habitForm.show.slips"), showBlock_)),
      privacyHint_(habit_setup_sheet::hint(QStringLiteral("habitForm.privacyHint"))),
      error_(ThemedText::label(L10n::Common::error(), TypeScale::Style::footnote, Theme::danger()))
{
    setObjectName(QStringLiteral("habitForm"));
    auto* header = new SheetHeader(habit_ ? habit_->title : L10n::Habits::new_(), this);
    header->addCancelButton(QStringLiteral("habitForm.cancel"), [this] { SheetHost::dismissOrHide(this); });
    saveButton_ = header->addDoneButton(QStringLiteral("habitForm.save"), [this] { save(); });
    saveButton_->setText(habit_ ? L10n::Habits::Form::save() : L10n::Habits::Form::create());

    title_->setObjectName(QStringLiteral("habitForm.title"));
    title_->setPlaceholderText(L10n::Habits::Form::titlePlaceholder());
    // The order of the segments is a contract: kind() and fill() use the indexes 0, 1 and 2 for
    // build, reduce and quit. Reordering this list alone would make the form save another kind
    // than the one shown.
    for (HabitKind kind : {HabitKind::build, HabitKind::reduce, HabitKind::quit})
        kind_->addSegment(QStringLiteral("habitForm.kind.") + Components::Schemas::toRaw(kind), HabitText::kind(kind));
    kind_->setCurrent(1);
    target_->setObjectName(QStringLiteral("habitForm.target"));
    // QSpinBox also clamps later setValue() calls to this range, so a stored target always shows
    // as 1 to 7.
    target_->setRange(1, 7);
    target_->setValue(3);
    target_->setPrefix(L10n::Habits::Form::target() + QStringLiteral(": "));
    now_->setObjectName(QStringLiteral("habitForm.now"));
    now_->setRange(1, 30);
    now_->setValue(4);
    now_->setPrefix(L10n::Habits::Form::now() + QStringLiteral(": "));
    withPlan_->setChecked(true);
    planLines_->setObjectName(QStringLiteral("habitForm.planWeeks"));
    ThemedText::apply(planLines_, MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline)), Theme::text());
    planHint_->setText(L10n::Habits::Form::planHint());
    triggers_->setObjectName(QStringLiteral("habitForm.triggers"));
    triggers_->setPlaceholderText(L10n::Habits::Form::triggers());
    island_->setObjectName(QStringLiteral("habitForm.island"));
    remind_->setChecked(true);
    // The order has to match both mode(), which reads the index, and the enum itself, since fill()
    // casts a stored mode straight to a segment index.
    for (Mode mode : {Mode::me, Mode::people, Mode::circle})
        mode_->addSegment(QStringLiteral("habitForm.mode.") + Components::Schemas::toRaw(mode),
                          mode == Mode::me       ? L10n::Habits::Privacy::me()
                          : mode == Mode::people ? L10n::Habits::Privacy::people()
                                                 : L10n::Habits::Privacy::circle());
    mode_->setCurrent(0);
    circle_->setObjectName(QStringLiteral("habitForm.circle"));
    // For a new habit the name and the streak start out shown, the week and the slips do not;
    // fill() replaces all four when a habit is edited.
    showName_->setChecked(true);
    showStreak_->setChecked(true);
    error_->setObjectName(QStringLiteral("habitForm.error"));
    error_->hide();

    auto* buildLayout = new QVBoxLayout(buildBlock_);
    buildLayout->setContentsMargins(0, 0, 0, 0);
    buildLayout->addWidget(target_);
    auto* reduceLayout = new QVBoxLayout(reduceBlock_);
    reduceLayout->setContentsMargins(0, 0, 0, 0);
    reduceLayout->setSpacing(int(Theme::Space::s));
    reduceLayout->addWidget(now_);
    reduceLayout->addWidget(withPlan_);
    reduceLayout->addWidget(planLines_);
    reduceLayout->addWidget(planHint_);
    reduceLayout->addSpacing(int(Theme::Space::s));
    reduceLayout->addWidget(habit_setup_sheet::heading(L10n::Habits::Form::triggers()));
    reduceLayout->addWidget(triggers_);
    // Under the field rather than in it: it is too long for a placeholder
    // in some languages, and who sees them still matters once typed.
    QLabel* triggersHint = habit_setup_sheet::hint(QStringLiteral("habitForm.triggersHint"));
    triggersHint->setText(L10n::Habits::Form::triggersHint());
    reduceLayout->addWidget(triggersHint);

    // The form has no parent until the scroll area takes ownership of it in setWidget().
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::s));
    const auto section = [column](const QString& heading) {
        column->addSpacing(int(Theme::Space::s));
        column->addWidget(habit_setup_sheet::heading(heading));
    };
    section(L10n::Habits::Form::title());
    column->addWidget(title_);
    section(L10n::Habits::Form::kind());
    column->addWidget(kind_);
    column->addWidget(kindHint_);
    section(L10n::Habits::Form::icon());
    column->addWidget(buildIcons());
    column->addWidget(buildBlock_);
    column->addWidget(reduceBlock_);
    section(L10n::Habits::Form::island());
    column->addWidget(island_);
    column->addWidget(remind_);
    // This desktop has no scheduler that shows a reminder for a program that
    // is closed: the evening question is a timer of the running program, so
    // the form says when it comes.
    QLabel* remindHint = habit_setup_sheet::hint(QStringLiteral("habitForm.remindHint"));
    remindHint->setText(L10n::Habits::Form::remindHint());
    column->addWidget(remindHint);
    section(L10n::Habits::Privacy::title());
    column->addWidget(buildPrivacy());
    column->addWidget(error_);
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form follows the width of the viewport, so with the horizontal bar off only its height
    // scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(form);
    scroll->setMinimumSize(440, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);

    // Connected after the starting values are set and the icons and the save button exist, so
    // refresh() cannot run on a half-built form. The target, the triggers, the reminder and the
    // four show switches are not connected, because nothing else in the form depends on them;
    // save() reads them directly.
    connect(title_, &QLineEdit::textChanged, this, &HabitSetupSheet::refresh);
    connect(kind_, &ZazorSegmentedControl::chosen, this, &HabitSetupSheet::refresh);
    connect(mode_, &ZazorSegmentedControl::chosen, this, &HabitSetupSheet::refresh);
    connect(now_, &QSpinBox::valueChanged, this, &HabitSetupSheet::refresh);
    connect(withPlan_, &QCheckBox::toggled, this, &HabitSetupSheet::refresh);
    connect(circle_, &QComboBox::currentIndexChanged, this, [this] {
        // An index of -1 means a blank or cleared box, not a choice, so the remembered circle is
        // kept.
        if (circle_->currentIndex() >= 0)
            chosenCircle_ = circle_->currentData().toString();
        refresh();
    });
    connect(island_, &QComboBox::currentIndexChanged, this, [this] {
        // The same rule for the space: a blank box does not erase the remembered id.
        if (island_->currentIndex() >= 0)
            chosenSpace_ = island_->currentData().toString();
        refresh();
    });
    refresh();
}

QWidget* HabitSetupSheet::buildIcons()
{
    auto* grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("habitForm.icons"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    for (int column = 0; column < 6; ++column)
        layout->setColumnStretch(column, 1);
    const QList<HabitIcon> all = HabitIcons::all();
    // `icons_` is filled in the order of HabitIcons::all(), and refresh() relies on that to match
    // a button to its icon by index.
    for (int i = 0; i < all.size(); ++i) {
        const HabitIcon icon = all[i];
        // A tap only records the icon; refresh() then sets the check of each button from `icon_`.
        // This makes the grid behave as an exclusive group, and a tap on the chosen icon leaves it
        // chosen.
        auto* button = new PressButton([this, icon] {
            icon_ = icon;
            refresh();
        }, grid);
        button->setObjectName(QStringLiteral("habitForm.icon.") + Components::Schemas::toRaw(icon));
        button->setCheckable(true);
        button->setLabel(new habit_setup_sheet::IconFace(HabitIcons::symbol(icon), button));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setAccessibleName(Components::Schemas::toRaw(icon));
        // Six icons to a row: the one at index 8 goes to row 1, column 2.
        layout->addWidget(button, i / 6, i % 6);
        icons_.append(button);
    }
    return grid;
}

// Places widgets the constructor has already made. All of them are added whatever the mode, and
// refresh() shows those that fit it; `peopleBlock_` stays empty until fill() adds a switch for
// each person.
QWidget* HabitSetupSheet::buildPrivacy()
{
    auto* block = new QWidget(this);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(mode_);
    peopleList_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(peopleBlock_);
    layout->addWidget(circle_);
    auto* show = new QVBoxLayout(showBlock_);
    show->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* box : {showName_, showStreak_, showWeek_, showSlips_})
        show->addWidget(box);
    layout->addWidget(showBlock_);
    layout->addWidget(privacyHint_);
    return block;
}

void HabitSetupSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown, for instance after being hidden. The flag
    // keeps later ones from loading again and overwriting what the user has entered.
    if (!started_) {
        started_ = true;
        start();
    }
}

void HabitSetupSheet::start()
{
    try {
        // The spaces are read at once, the circles are awaited below. A failure of either becomes
        // an empty list, so the form can still be filled and used without them.
        spaces_ = data_.store().spaces();
    } catch (const std::exception&) {
        spaces_.clear();
    }
    const ZazorClient client = data_.client();
    tasks_->start(QStringLiteral("start"), [this, client](TaskGuard guard) -> QCoro::Task<> {
        QList<FamilyCircle> circles;
        try {
            circles = co_await client.circles();
        } catch (const std::exception&) {
        }
        // The sheet may have been destroyed during the wait, so the guard is tested before any
        // member is touched.
        if (!guard)
            co_return;
        circles_ = std::move(circles);
        fill();
    });
}

// Runs once both lists are there. The order matters: the boxes get their items, then the choices
// are settled, and only then can the boxes select them; the people come after `people_` is set, as
// their switches are ticked from it.
void HabitSetupSheet::fill()
{
    // Spaces in private mode are neither offered in the box nor picked as the default.
    const auto isOpen = [](const Space& space) { return space.encMode != QLatin1String("private"); };
    // QComboBox selects the first item added to an empty box and emits currentIndexChanged, which
    // would store that item as if the user had chosen it. Blocking the signals leaves the choice
    // to the rules below.
    island_->blockSignals(true);
    island_->clear();
    for (const Space& space : spaces_)
        if (isOpen(space))
            island_->addItem(SpaceDisplay::displayName(space), space.id);
    island_->blockSignals(false);
    circle_->blockSignals(true);
    circle_->clear();
    for (const FamilyCircle& circle : circles_)
        circle_->addItem(circle.name, circle.id);
    circle_->blockSignals(false);

    if (!habit_) {
        // The first open space owned by a user wins, and the second loop accepts any open space
        // only if there was none. With a family's space listed first and the user's own second,
        // the second is chosen. If no space is open the id stays empty.
        for (const Space& space : spaces_)
            if (chosenSpace_.isEmpty() && isOpen(space) && space.owner.kind == QLatin1String("user"))
                chosenSpace_ = space.id;
        for (const Space& space : spaces_)
            if (chosenSpace_.isEmpty() && isOpen(space))
                chosenSpace_ = space.id;
        if (!chosenCircle_ && !circles_.isEmpty())
            chosenCircle_ = circles_.first().id;
    } else {
        const Habit& habit = *habit_;
        // The connected setters here can run refresh() while the fields are half filled. It only
        // redraws from the current state, and the call at the end brings everything in line.
        title_->setText(habit.title);
        kind_->setCurrent(habit.kind == HabitKind::build ? 0 : habit.kind == HabitKind::reduce ? 1 : 2);
        icon_ = habit.icon;
        target_->setValue(std::max<int>(1, int(habit.target)));
        // The level now is the first week's limit if there is a plan, else the target. A plan of
        // 4, 3, 2 shows 4; a target of 0 without a plan shows 1, the lowest the field takes.
        now_->setValue(std::max<int>(1, int(habit.plan.isEmpty() ? habit.target : habit.plan.first().limit)));
        withPlan_->setChecked(!habit.plan.isEmpty());
        remind_->setChecked(habit.remindAt.has_value());
        chosenSpace_ = habit.spaceId;
        triggers_->setText(habit.triggers.join(QStringLiteral(", ")));
        mode_->setCurrent(int(habit.privacy.mode));
        people_ = QSet<QString>(habit.privacy.people.cbegin(), habit.privacy.people.cend());
        chosenCircle_ = habit.privacy.circleId;
        showName_->setChecked(habit.privacy.show.name);
        showStreak_->setChecked(habit.privacy.show.streak);
        showWeek_->setChecked(habit.privacy.show.week);
        showSlips_->setChecked(habit.privacy.show.slips);
    }
    island_->blockSignals(true);
    // findData() returns -1 for a space the box does not list, such as a private one. The box is
    // then blank while `chosenSpace_` keeps the id, and that id is what gets saved.
    island_->setCurrentIndex(island_->findData(chosenSpace_));
    island_->blockSignals(false);
    // A circle the list does not hold (it could not be read, or the user
    // has left it) leaves the box blank and is kept as it is.
    circle_->blockSignals(true);
    circle_->setCurrentIndex(chosenCircle_ ? circle_->findData(*chosenCircle_) : -1);
    circle_->blockSignals(false);

    // The people of the circles, each once, without the user.
    while (QLayoutItem* item = peopleList_->takeAt(0)) {
        // takeAt() hands over the layout item but does not delete its widget, so both have to be
        // deleted.
        delete item->widget();
        delete item;
    }
    QSet<QString> seen;
    for (const FamilyCircle& circle : circles_)
        for (const FamilyCircleMember& member : circle.members) {
            // Someone who belongs to two circles gets one switch, named as in the first of them.
            if (!member.isActive() || member.userId == data_.userId() || seen.contains(member.userId))
                continue;
            seen.insert(member.userId);
            auto* box = habit_setup_sheet::toggle(HabitPeople::memberName(member),
                                                  QStringLiteral("habitForm.person.") + member.userId, peopleBlock_);
            // Ticked before the handler is connected, so restoring the state does not count as a
            // change. Ids in `people_` that match no listed person get no switch but stay in the
            // set, and so in what save() sends.
            box->setChecked(people_.contains(member.userId));
            // The id is captured by value, because `member` refers to a list element that the
            // handler may outlive.
            connect(box, &QCheckBox::toggled, this, [this, id = member.userId](bool on) {
                if (on)
                    people_.insert(id);
                else
                    people_.remove(id);
                refresh();
            });
            peopleList_->addWidget(box);
        }
    refresh();
}

HabitKind HabitSetupSheet::kind() const
{
    return kind_->current() == 0 ? HabitKind::build : kind_->current() == 2 ? HabitKind::quit : HabitKind::reduce;
}

Mode HabitSetupSheet::mode() const
{
    // An index other than 1 or 2 reads as Mode::me, just as kind() falls back to reduce.
    return mode_->current() == 1 ? Mode::people : mode_->current() == 2 ? Mode::circle : Mode::me;
}

QString HabitSetupSheet::spaceId() const
{
    // Taken from the remembered choice and not from the box, which is blank when the habit's space
    // is not listed.
    return chosenSpace_;
}

QList<Components::Schemas::HabitPlanWeek> HabitSetupSheet::planWeeks() const
{
    // Both the preview in refresh() and the body in save() get their weeks here, so within one day
    // the user is sent the plan that was on screen. For an edited habit the stored kind and plan
    // go along, so the rules can take them into account.
    HabitFormRules::PlanInput input;
    input.kind = kind();
    input.withPlan = withPlan_->isChecked();
    input.now = now_->value();
    input.today = data_.habits().todayKey();
    if (habit_) {
        input.storedKind = habit_->kind;
        input.storedPlan = habit_->plan;
    }
    return HabitFormRules::planWeeks(input);
}

bool HabitSetupSheet::canSave() const
{
    // The values are matched by position, so their order has to follow the fields of the rule's
    // input. The title goes in as typed; save() trims it separately.
    return HabitFormRules::canSave(
        {title_->text(), spaceId(), mode(), int(people_.size()), chosenCircle_.has_value()});
}

// Derives what is shown from the fields and the remembered choices and changes none of those
// choices, so it can run after any change and as often as needed. New state that affects
// visibility or saving belongs here, not in the separate handlers.
void HabitSetupSheet::refresh()
{
    const HabitKind chosen = kind();
    kindHint_->setText(chosen == HabitKind::build    ? L10n::Habits::KindHint::build()
                       : chosen == HabitKind::reduce ? L10n::Habits::KindHint::reduce()
                                                     : L10n::Habits::KindHint::quit());
    buildBlock_->setVisible(chosen == HabitKind::build);
    // Quit shares this block with reduce, so the current level, the plan and the triggers apply to
    // both.
    reduceBlock_->setVisible(chosen != HabitKind::build);
    QStringList lines;
    for (const Components::Schemas::HabitPlanWeek& week : planWeeks())
        lines.append(L10n::Habits::Form::planWeek({habit_setup_sheet::weekLabel(week.week), QString::number(week.limit)}));
    planLines_->setText(lines.join(QLatin1Char('\n')));
    // Lines and hint follow the switch alone; within a build habit they are hidden anyway together
    // with their block.
    planLines_->setVisible(withPlan_->isChecked());
    planHint_->setVisible(withPlan_->isChecked());
    for (int i = 0; i < icons_.size(); ++i)
        icons_[i]->setChecked(HabitIcons::all()[i] == icon_);
    const Mode privacy = mode();
    peopleBlock_->setVisible(privacy == Mode::people);
    circle_->setVisible(privacy == Mode::circle);
    showBlock_->setVisible(privacy != Mode::me);
    privacyHint_->setText(privacy == Mode::me ? L10n::Habits::Privacy::meHint() : L10n::Habits::Privacy::notes());
    // Saving is off while a request runs, even if the fields are valid, so the same habit is not
    // sent twice.
    saveButton_->setEnabled(canSave() && !saving_);
}

void HabitSetupSheet::save()
{
    // The same test as for the button, repeated so that the rule holds however save() is reached.
    if (!canSave() || saving_)
        return;
    Components::Schemas::HabitPrivacy privacy;
    privacy.mode = mode();
    // Only the choice that belongs to the mode is sent. People ticked before a switch to the
    // circle mode stay ticked in the form but do not reach the body.
    if (privacy.mode == Mode::people)
        privacy.people = people_.values();
    if (privacy.mode == Mode::circle)
        privacy.circleId = chosenCircle_;
    // Filled by position: name, streak, week, slips. The four are sent in the me mode too, though
    // their block is hidden then.
    privacy.show = {showName_->isChecked(), showStreak_->isChecked(), showWeek_->isChecked(), showSlips_->isChecked()};
    // Worked out once and used for both the target and the body, so the two cannot disagree.
    const QList<Components::Schemas::HabitPlanWeek> plan = planWeeks();
    const qint64 target = HabitFormRules::target(kind(), target_->value(), plan);
    const QString title = HabitFormRules::trimmed(title_->text());
    const QStringList triggers = HabitFormRules::triggers(triggers_->text());
    HabitsModel* habits = &data_.habits();
    // A failure's line stays through a retry until the sheet closes.
    saving_ = true;
    refresh();
    // Shared by both requests. The guard comes first, since the sheet may be gone by the time the
    // answer arrives. A failure lifts the lock and shows the error with all input still in place,
    // so the user can try again.
    const auto finish = [this](TaskGuard guard, bool done) {
        if (!guard)
            return;
        saving_ = false;
        if (done) {
            SheetHost::dismissOrHide(this);
            return;
        }
        error_->show();
        refresh();
    };
    if (!habit_) {
        // Also filled by position, so a field added to or moved in the schema has to be followed
        // here. An empty optional stands for no reminder.
        Components::Schemas::CreateHabitBody body{spaceId(), title, kind(), icon_, target, plan,
                                                  remind_->isChecked() ? std::optional(HabitFormRules::reminderAt)
                                                                       : std::nullopt,
                                                  privacy, triggers};
        tasks_->start(QStringLiteral("save"), [habits, body, finish](TaskGuard guard) -> QCoro::Task<> {
            bool done = false;
            try {
                // `done` is set only after the await returns, so any standard exception on the way
                // ends in the same error line.
                co_await habits->create(body);
                done = true;
            } catch (const std::exception&) {
            }
            finish(guard, done);
        });
        return;
    }
    Components::Schemas::UpdateHabitBody body;
    body.spaceId = spaceId();
    body.title = title;
    body.kind = kind();
    body.icon = icon_;
    body.target = target;
    body.plan = plan;
    body.privacy = privacy;
    body.triggers = triggers;
    // A habit that already had a reminder keeps its own time; the default is used only when the
    // reminder was off before. With the switch off `remindAt` stays unset.
    if (remind_->isChecked())
        body.remindAt = habit_->remindAt.value_or(HabitFormRules::reminderAt);
    // The habit is copied into the task, so update() gets it as it was when saving began and not
    // through the sheet.
    tasks_->start(QStringLiteral("save"), [habits, habit = *habit_, body, finish](TaskGuard guard) -> QCoro::Task<> {
        bool done = false;
        try {
            co_await habits->update(habit, body);
            done = true;
        } catch (const std::exception&) {
        }
        finish(guard, done);
    });
}
