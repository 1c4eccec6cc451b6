/*
 * Builds the sheet's whole content from the model's current state, so the widgets keep no choices
 * of their own. Clicks on circles, people, lengths, parts and marks go into the model, and its
 * changed signal leads back to rebuild(), which replaces the scrolled body. The model is started
 * when the sheet is shown and stopped when it is hidden. Inviting and polling call the matching
 * callback, if one was given, and then dismiss the sheet; cancelling only dismisses it.
 */
#include "DozudOru/calendar/busy/FindTimeSheet.h"

#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/calendar/busy/BusyHue.h"
#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "DozudOru/calendar/busy/SpanLabel.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"
#include "design-system/ZazorStyle.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

using CircleBusyMath::Span;

namespace find_time_sheet {

// The label is made without a parent: the layout it is added to gives it one. Word wrap lets a
// long translation grow downwards.
QLabel* text(const QString& value, TypeScale::Style style, const DynamicColor& color, const QString& name = {})
{
    auto* label = new QLabel(value);
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

// Below an hour the title counts minutes, from 60 up hours: 45 gives minutes(45), 120 gives
// hours(2). The division drops a remainder, so a length above an hour has to be a multiple of 60
// to be named exactly.
QString lengthTitle(int minutes)
{
    return minutes < 60 ? L10n::Calendar::Busy::minutes(minutes) : L10n::Calendar::Busy::hours(minutes / 60);
}

// A row of exclusive buttons, one per choice, the chosen one checked.
template <class T>
QWidget* segments(const QList<std::pair<T, QString>>& choices, T chosen, const QString& name,
                  std::function<void(T)> choose)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* control = new ZazorSegmentedControl(row);
    int index = 0;
    for (const auto& [value, title] : choices) {
        // The id ends in the choice's position, so the third length gets
        // "calendar.findTime.length.2". Reordering the choices moves the ids with the positions.
        QPushButton* button = control->addSegment(name + QLatin1Char('.') + QString::number(index++), title);
        button->setChecked(value == chosen);
        // The setChecked() above does not emit clicked, so building the row never calls choose.
        // Each handler keeps its own copy of the function and the value, because both the
        // parameter and the list may be gone by the time of a click.
        QObject::connect(button, &QPushButton::clicked, row, [choose, value = value] { choose(value); });
    }
    layout->addWidget(control);
    layout->addStretch(1);
    return row;
}

}  // namespace find_time_sheet

using namespace find_time_sheet;

// Becomes the model's parent and so its owner: the model dies with the sheet and the caller must
// not delete it. Either callback may be empty. The scroll area has to exist before rebuild() runs,
// since that puts the body into it; the call at the end fills the sheet without waiting for a
// first change.
FindTimeSheet::FindTimeSheet(FindTimeModel* model, OnPick onPick, OnPoll onPoll, QWidget* parent)
    : QWidget(parent), model_(model), onPick_(std::move(onPick)), onPoll_(std::move(onPoll))
{
    setObjectName(QStringLiteral("calendar.findTimeSheet"));
    model_->setParent(this);
    setWindowTitle(L10n::Calendar::Busy::findTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(L10n::Calendar::Busy::findTitle());
    header->addCancelButton(QStringLiteral("calendar.findTime.cancel"), [this] { SheetHost::dismissSheet(this); });
    layout->addWidget(header);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll_, 1);
    connect(model_, &FindTimeModel::changed, this, &FindTimeSheet::rebuild);
    rebuild();
}

void FindTimeSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    model_->start();
}

void FindTimeSheet::hideEvent(QHideEvent* event)
{
    model_->stop();
    QWidget::hideEvent(event);
}

// takeWidget() gives the old body back to the caller, so it has to be deleted here. Without a
// current circle the new body ends after the hint and a note, and the parts for people, length and
// results are left out.
void FindTimeSheet::rebuild()
{
    // The old content may hold the button being clicked: it goes later.
    if (QWidget* old = scroll_->takeWidget())
        old->deleteLater();
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    const int margin = int(Theme::Space::l);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::m));
    layout->addWidget(text(L10n::string(QStringLiteral("calendar.busy.pollHint")), TypeScale::Style::footnote,
                           Theme::textMuted()));
    const auto circle = model_->currentCircle();
    if (!circle) {
        layout->addWidget(text(L10n::Calendar::Busy::noCircles(), TypeScale::Style::body, Theme::textMuted(),
                               QStringLiteral("calendar.findTime.noCircles")));
        layout->addStretch(1);
        scroll_->setWidget(body);
        return;
    }
    const auto shareable = model_->shareableCircles();
    // A single circle leaves nothing to choose, so the picker needs at least two.
    if (shareable.size() >= 2) {
        auto* row = new QHBoxLayout;
        row->addWidget(text(L10n::Calendar::Busy::findCircle(), TypeScale::Style::body, Theme::text()));
        auto* picker = new QComboBox;
        picker->setObjectName(QStringLiteral("calendar.findTime.circle"));
        for (const auto& each : shareable)
            picker->addItem(each.name, each.id);
        // The items carry circle ids as their data, which ties an index to a circle. For a current
        // circle that is not in the list findData() gives -1, and the box then shows no choice.
        picker->setCurrentIndex(picker->findData(circle->id));
        // Unlike currentIndexChanged, activated is emitted only when the user chooses, so the
        // setCurrentIndex() above does not send the circle back into the model.
        connect(picker, &QComboBox::activated, this,
                [this, picker](int index) { model_->chooseCircle(picker->itemData(index).toString()); });
        row->addWidget(picker, 1);
        layout->addLayout(row);
    }
    addPeople(layout, *circle);
    addLength(layout);
    addResults(layout);
    layout->addStretch(1);
    scroll_->setWidget(body);
}

// The user has a row without a switch and counts as one of the people, so the count is one more
// than the needed ids: three ids give "4/" and the maximum. Members who do not share are only
// named, in one line at the end.
void FindTimeSheet::addPeople(QVBoxLayout* layout, const FamilyCircle&)
{
    const QString count = QString::number(model_->neededIds().size() + 1) + QLatin1Char('/')
                          + QString::number(FindTimeModel::maxPeople);
    layout->addWidget(text(L10n::Calendar::Busy::findWho() + QStringLiteral(" · ") + count,
                           TypeScale::Style::headline, Theme::text(), QStringLiteral("calendar.findTime.who")));
    layout->addWidget(text(L10n::Calendar::Busy::me(), TypeScale::Style::body, Theme::textMuted()));
    for (const auto& member : model_->others()) {
        auto* row = new QHBoxLayout;
        auto* name = new CapsuleChip(BusyCircle::displayName(member));
        CapsuleChip::Look look;
        look.weight = QFont::Normal;
        look.padX = 0;
        name->setLook(look);
        name->setSwatch(BusyHue::color(BusyPerson::hueFor(member.userId)), 14);
        // The chip is just a larger click area for the switch, so it takes no keyboard focus and
        // Tab does not stop twice for one person.
        name->setFocusPolicy(Qt::NoFocus);
        auto* toggle = new QCheckBox;
        toggle->setObjectName(QStringLiteral("calendar.findTime.person.") + member.userId);
        ZazorStyle::setSwitch(toggle);
        toggle->setAccessibleName(BusyCircle::displayName(member));
        toggle->setChecked(!model_->isOff(member.userId));
        connect(toggle, &QCheckBox::clicked, this, [this, id = member.userId](bool on) { model_->setNeeded(id, on); });
        // click() flips the switch and emits its clicked signal, so a click on the name takes the
        // same way to setNeeded() as one on the switch itself. With setChecked() the switch would
        // move and the model would hear nothing.
        connect(name, &CapsuleChip::clicked, toggle, &QCheckBox::click);
        row->addWidget(name);
        row->addStretch(1);
        row->addWidget(toggle);
        layout->addLayout(row);
    }
    const QStringList hidden = BusyCircle::names(model_->notSharing());
    if (!hidden.isEmpty()) {
        layout->addWidget(text(L10n::Calendar::Busy::findHidden(hidden.join(QStringLiteral(", "))),
                               TypeScale::Style::caption, Theme::textMuted(),
                               QStringLiteral("calendar.findTime.hidden")));
    }
}

void FindTimeSheet::addLength(QVBoxLayout* layout)
{
    layout->addWidget(text(L10n::Calendar::Busy::findDuration(), TypeScale::Style::headline, Theme::text()));
    QList<std::pair<int, QString>> lengths;
    for (const int minutes : FindTimeModel::lengths)
        lengths.append({minutes, lengthTitle(minutes)});
    // The type is written out because the compiler cannot deduce T from a lambda passed as
    // std::function<void(T)>.
    layout->addWidget(segments<int>(lengths, model_->minutes(), QStringLiteral("calendar.findTime.length"),
                                    [this](int minutes) { model_->setMinutes(minutes); }));
    using CircleBusyMath::Part;
    const QList<std::pair<Part, QString>> parts = {{Part::any, L10n::Calendar::Busy::partAny()},
                                                   {Part::evening, L10n::Calendar::Busy::partEvening()},
                                                   {Part::weekend, L10n::Calendar::Busy::partWeekend()}};
    layout->addWidget(segments<Part>(parts, model_->part(), QStringLiteral("calendar.findTime.part"),
                                     [this](Part part) { model_->setPart(part); }));
}

// The states are tested in a fixed order: unknown, no answer yet (also when there is no busy
// model), windows found, none found. Unknown comes first so that it shows its text and not a
// loading bar, and "none found" is said only once an answer is there.
void FindTimeSheet::addResults(QVBoxLayout* layout)
{
    const CircleBusyModel* busy = model_->busy();
    const auto shown = model_->shownWindows();
    if (busy && busy->unknown()) {
        layout->addWidget(text(L10n::Calendar::Busy::unknown(), TypeScale::Style::body, Theme::textMuted(),
                               QStringLiteral("calendar.findTime.unknown")));
    } else if (!busy || !busy->busy()) {
        auto* progress = new QProgressBar;
        progress->setObjectName(QStringLiteral("calendar.findTime.loading"));
        // A minimum and maximum of 0 make Qt draw a moving bar that shows no share done.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        layout->addWidget(progress);
    } else if (!shown.isEmpty()) {
        // The best window is optional and compared by value, so no row gets the badge when there
        // is none.
        const auto best = model_->best();
        for (const Span& window : shown)
            layout->addWidget(windowRow(window, best && window == *best));
    } else {
        layout->addWidget(text(L10n::Calendar::Busy::findEmpty(), TypeScale::Style::body, Theme::textMuted(),
                               QStringLiteral("calendar.findTime.empty")));
    }
    if (!model_->hasCircleIsland()) {
        layout->addWidget(text(L10n::Calendar::Busy::noIsland(), TypeScale::Style::footnote, Theme::textMuted(),
                               QStringLiteral("calendar.findTime.noIsland")));
    }
    layout->addWidget(text(L10n::Calendar::Busy::findHint(), TypeScale::Style::footnote, Theme::textMuted()));

    const auto polls = model_->pollWindows();
    if (polls.isEmpty())
        return;
    // With one marked window the title asks for a second, with three it is pollCount(3). Whether
    // the button can be pressed is left to canPoll().
    auto* poll = new QPushButton(polls.size() >= 2 ? L10n::Calendar::Poll::pollCount(int(polls.size()))
                                                   : L10n::Calendar::Poll::pickTwo());
    poll->setObjectName(QStringLiteral("calendar.findTime.poll"));
    poll->setEnabled(model_->canPoll());
    connect(poll, &QPushButton::clicked, this, [this] {
        // Circle and windows are read again at the click and not kept from the time the button was
        // made. The callback runs before the dismissal, while the sheet and its model surely
        // exist. The sheet closes even without a callback or a circle.
        const auto circle = model_->currentCircle();
        const auto windows = model_->pollWindows();
        if (onPoll_ && circle)
            onPoll_(*circle, windows);
        SheetHost::dismissSheet(this);
    });
    layout->addWidget(poll);
}

// Both click handlers hold their own copy of the window, since the list it comes from ends with
// addResults(). Marking leaves the sheet open, so several windows can be marked in turn; inviting
// closes it.
QWidget* FindTimeSheet::windowRow(const Span& window, bool isBest)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("calendar.findTime.window"));
    row->setMinimumHeight(36);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(text(SpanLabel::of(window), TypeScale::Style::body, Theme::text()));
    if (isBest) {
        auto* badge = new CapsuleChip(L10n::Calendar::Busy::best());
        badge->setObjectName(QStringLiteral("calendar.findTime.best"));
        CapsuleChip::Look look;
        // The look holds addresses, so it has to point to the theme's own lasting colours and not
        // to a local copy.
        look.fill = &Theme::success();
        look.fillOpacity = 0.15;
        look.text = &Theme::success();
        look.padX = 6;
        look.padY = 2;
        badge->setLook(look);
        badge->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(badge);
    }
    layout->addStretch(1);
    const bool marked = model_->isMarked(window);
    auto* mark = new QToolButton;
    mark->setObjectName(QStringLiteral("calendar.findTime.mark"));
    mark->setAutoRaise(true);
    mark->setIcon(SymbolTable::icon(marked ? u"checkmark.circle.fill" : u"plus.circle", Theme::primary()));
    // The button has only an icon, so its meaning is put into words for screen readers, and the
    // tooltip reuses them.
    mark->setAccessibleName(marked ? L10n::Calendar::Poll::inPoll() : L10n::Calendar::Poll::addToPoll());
    mark->setToolTip(mark->accessibleName());
    mark->setEnabled(model_->canMark(window));
    connect(mark, &QToolButton::clicked, this, [this, window] { model_->toggleMark(window); });
    layout->addWidget(mark);
    auto* invite = new QPushButton(L10n::Calendar::Busy::create());
    invite->setObjectName(QStringLiteral("calendar.findTime.invite"));
    invite->setEnabled(model_->canInvite());
    connect(invite, &QPushButton::clicked, this, [this, window] {
        if (onPick_)
            onPick_(model_->pick(window));
        SheetHost::dismissSheet(this);
    });
    layout->addWidget(invite);
    return row;
}
