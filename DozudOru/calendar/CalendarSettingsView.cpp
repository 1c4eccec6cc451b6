/*
 * Builds the calendar settings form and runs its requests: issuing and revoking calendar feeds,
 * and adding, hiding and removing external calendars. Clicks start coroutines that send a request
 * and, when it succeeds, call load() to fetch both lists again; refresh() then redraws the widgets
 * from the members. Issuing and adding share busy_, so one holds back the other. The screen can
 * close while a request is under way, so the coroutines test a QPointer to the view before they
 * touch its members again.
 */
#include "DozudOru/calendar/CalendarSettingsView.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/shims/UIApplication.h"
#include "DozudOru/app/shims/UIPasteboard.h"
#include "DozudOru/calendar/CalendarFeedLinks.h"
#include "DozudOru/calendar/CalendarScreenRules.h"
#include "DozudOru/calendar/CalendarWidgets.h"
#include "DozudOru/calendar/busy/BusySharingSection.h"
#include "DozudOru/calendar/device/DeviceCalendarsSection.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "api/schema/Schemas/CalendarFeedLink.h"
#include "api/schema/Schemas/CalendarFeedList.h"
#include "api/schema/Schemas/ExternalCalendarList.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorCard.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"
#include "platform/clock/Clock.h"
#include "design-system/ZazorStyle.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::CalendarFeed;
using Components::Schemas::CalendarFeedScope;
using Components::Schemas::CalendarFeedTarget;
using Components::Schemas::ExternalCalendar;

namespace {

constexpr int maximumFormWidth = 860;

// The buttons are laid out in this order, and targets_ is filled in the same order.
const QList<CalendarFeedTarget> targetOrder{CalendarFeedTarget::apple, CalendarFeedTarget::google,
                                            CalendarFeedTarget::outlook, CalendarFeedTarget::link};

QString targetName(CalendarFeedTarget target)
{
    switch (target) {
    case CalendarFeedTarget::apple:
        return L10n::Calendar::Settings::Feed::To::apple();
    case CalendarFeedTarget::google:
        return L10n::Calendar::Settings::Feed::To::google();
    case CalendarFeedTarget::outlook:
        return L10n::Calendar::Settings::Feed::To::outlook();
    case CalendarFeedTarget::link:
        return L10n::Calendar::Settings::Feed::To::link();
    }
    // Reached only by a value outside the four enumerators. The switch has no default, so a
    // compiler can warn when a new target is added without a name.
    return {};
}

QLabel* text(const QString& objectName, TypeScale::Style style, const DynamicColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

// A titled section on a card: its widgets go into `box`, under the title.
struct SettingsSection {
    // The outer widget, which the build methods return for the form's layout.
    ZazorCard* card;
    // The parent for the section's own widgets. Its layout already holds the title, so whatever is
    // added lands below it.
    QWidget* box;
};

SettingsSection section(const QString& objectName, const QString& title, QWidget* parent)
{
    auto* box = new QWidget;
    // Both build methods fetch this layout back with a static_cast to QVBoxLayout, so its type
    // cannot change here without changing them too.
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    auto* heading = new QLabel(title, box);
    heading->setObjectName(objectName + QStringLiteral(".title"));
    ThemedText::apply(heading, TypeScale::Style::headline, Theme::text());
    layout->addWidget(heading);
    auto* card = new ZazorCard(box, parent);
    card->setObjectName(objectName);
    return {card, box};
}

// Tabs and the Unicode space separators, not line breaks.
QString trimmedSpaces(const QString& text)
{
    // A tab is a control character to Unicode, not a space separator, so it needs its own test. A
    // no-break space belongs to the separators and is trimmed, while a newline is a control
    // character and stays.
    const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    qsizetype first = 0;
    qsizetype last = text.size();
    // For a tab, a space, "abc" and a space, first stops at 2 and last at 5, so three characters
    // are kept. In a text of blanks alone, first reaches last and the result is empty.
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

QIcon dot(int hue)
{
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // fromHsvF() takes a hue from 0 to 1. The remainder of a negative number is negative in C++,
    // so 360 is added and the remainder taken again: -30 becomes 330, and 360 becomes 0.
    painter.setBrush(QColor::fromHsvF(float(((hue % 360) + 360) % 360) / 360.0f, 0.55f, 0.8f));
    painter.drawEllipse(QRectF(0, 0, 10, 10));
    return QIcon(pixmap);
}

}  // namespace

CalendarSettingsView::CalendarSettingsView(AppData& data, QList<Space> spaces, QList<FamilyCircle> circles,
                                           QWidget* parent)
    : CalendarSettingsView(data, std::move(spaces), std::move(circles), Sections(), parent)
{
}

// The form is built from top to bottom in the order shown on screen. Two cards are optional: busy
// sharing needs a session, and the computer's calendars need a device store and data that is not
// local.
CalendarSettingsView::CalendarSettingsView(AppData& data, QList<Space> spaces, QList<FamilyCircle> circles,
                                           Sections sections, QWidget* parent)
    : Screen(parent), data_(data), spaces_(std::move(spaces)), circles_(std::move(circles))
{
    setObjectName(QStringLiteral("calendar.settings"));
    setWindowTitle(L10n::Calendar::Settings::title());
    TrackScreen::attach(this, QStringLiteral("/calendar/settings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    form->setMaximumWidth(maximumFormWidth);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l));
    layout->setSpacing(int(Theme::Space::l));
    failedRow_ = text(QStringLiteral("calendar.settings.failed"), TypeScale::Style::body, Theme::textMuted(), form);
    failedRow_->setText(L10n::Calendar::needsNetwork());
    layout->addWidget(failedRow_);
    if (sections.session)
        layout->addWidget(new BusySharingSection(*sections.session, circles_, true, {}, form));
    layout->addWidget(buildFeedSection());
    layout->addWidget(buildExternalSection());
    // A guest's local workspace reads no calendars of the computer.
    if (sections.deviceStore && !data_.isLocal())
        layout->addWidget(new DeviceCalendarsSection(*sections.deviceStore, data_.userId(), {}, form));
    layout->addStretch(1);
    // The scroll area stretches the holder to its own width, while the form inside stops at
    // maximumFormWidth and is centred. In a view 1000 wide the form takes 860 and leaves 70 on
    // either side.
    auto* holder = new QWidget(scroll);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(form);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* done = buttons->addButton(L10n::Common::done(), QDialogButtonBox::AcceptRole);
    done->setObjectName(QStringLiteral("calendar.settings.done"));
    connect(done, &QPushButton::clicked, this, [this] { SheetHost::dismissSheet(this); });
    outer->addWidget(buttons);

    // The constructor sends no request for the lists itself; it registers load() as a task under a
    // name.
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard guard) -> QCoro::Task<> {
        if (guard)
            co_await load();
    });
    // This has to come after both build methods, because refresh() uses the widgets they create
    // without testing them for null. It also hides the error and result labels, which hold nothing
    // yet.
    refresh();
}

// Creates the scope picker, the target buttons, the block for a newly issued feed and the layout
// for the existing ones. What is visible is not decided here but in refresh(), so the order of
// creation sets the positions and nothing else.
QWidget* CalendarSettingsView::buildFeedSection()
{
    const SettingsSection made = section(QStringLiteral("calendar.settings.feed"), L10n::Calendar::Settings::Feed::title(), this);
    QWidget* box = made.box;
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    QLabel* hint = text(QStringLiteral("calendar.settings.feed.hint"), TypeScale::Style::footnote, Theme::textMuted(), box);
    hint->setText(L10n::Calendar::Settings::Feed::hint());
    layout->addWidget(hint);

    auto* what = new QLabel(L10n::Calendar::Settings::Feed::what(), box);
    scopePicker_ = new QComboBox(box);
    scopePicker_->setObjectName(QStringLiteral("calendar.settings.feed.scope"));
    // Circle and island names are the users' own: the longest must not
    // widen the form past its window.
    scopePicker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    scopePicker_->setMinimumContentsLength(16);
    what->setBuddy(scopePicker_);
    // Keeps the picker and scopes_ in step: item i of the picker stands for scopes_[i]. With two
    // circles and three spaces, 0 is all, 1 is mine, 2 and 3 are the circles and 4 to 6 the
    // spaces. Adding to one without the other would issue a feed for the wrong scope.
    const auto addScope = [this](const QString& label, FeedScope scope) {
        scopePicker_->addItem(label, QVariant::fromValue(scopePicker_->count()));
        scopes_.append(scope);
    };
    addScope(L10n::Calendar::Settings::Feed::scopeAll(), {FeedScope::Kind::all, {}});
    addScope(L10n::Calendar::Settings::Feed::scopeMine(), {FeedScope::Kind::mine, {}});
    for (const FamilyCircle& circle : circles_)
        addScope(L10n::Calendar::Settings::Feed::circles() + QStringLiteral(": ") + circle.name,
                 {FeedScope::Kind::circle, circle.id});
    for (const Space& space : spaces_)
        addScope(SpaceDisplay::displayName(space), {FeedScope::Kind::space, space.id});
    // Connected after the picker is filled, so the automatic selection of the first item does not
    // reach this slot and scope_ keeps its initial value until the index changes. The range test
    // also covers -1, which a combo box reports when nothing is selected.
    connect(scopePicker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < scopes_.size())
            scope_ = scopes_.at(index);
    });
    layout->addWidget(what);
    layout->addWidget(scopePicker_);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(int(Theme::Space::s));
    for (int i = 0; i < targetOrder.size(); ++i) {
        const CalendarFeedTarget target = targetOrder.at(i);
        auto* button = new QPushButton(targetName(target), box);
        button->setObjectName(QStringLiteral("calendar.settings.feed.target.") + Components::Schemas::toRaw(target));
        // An explicit minimum replaces the one Qt derives from the label, so a long translated
        // name can be squeezed instead of widening the grid.
        button->setMinimumWidth(10);
        // The target is captured by value, since the loop's variable is gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this, [this, target] {
            tasks().start(QStringLiteral("issue"), [this, target](TaskGuard) { return issueFeed(target); });
        });
        // Two buttons to a row: indexes 0 and 1 fill row 0, indexes 2 and 3 fill row 1.
        grid->addWidget(button, i / 2, i % 2);
        targets_.append(button);
    }
    layout->addLayout(grid);

    issuedBlock_ = new QWidget(box);
    auto* issued = new QVBoxLayout(issuedBlock_);
    issued->setContentsMargins(0, 0, 0, 0);
    linkHint_ = text(QStringLiteral("calendar.settings.feed.linkHint"), TypeScale::Style::footnote, Theme::textMuted(),
                     issuedBlock_);
    linkHint_->setText(L10n::Calendar::Settings::Feed::linkHint());
    address_ = text(QStringLiteral("calendar.settings.feed.address"), TypeScale::Style::footnote, Theme::text(),
                    issuedBlock_);
    // The address can also be selected and copied by hand, without the copy button.
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    copy_ = new QPushButton(issuedBlock_);
    copy_->setObjectName(QStringLiteral("calendar.settings.feed.copy"));
    connect(copy_, &QPushButton::clicked, this, &CalendarSettingsView::copyIssued);
    reopen_ = new QPushButton(issuedBlock_);
    reopen_->setObjectName(QStringLiteral("calendar.settings.feed.reopen"));
    // The destination is worked out again from the issued address at each click, not stored. A
    // target without one gives an empty QUrl, which is not valid, so the click then does nothing.
    connect(reopen_, &QPushButton::clicked, this, [this] {
        if (!issued_)
            return;
        const auto found = CalendarFeedLinks::destinations(issued_->url, CalendarFeedLinks::hosts()).value(issued_->target);
        if (found.isValid())
            open(found);
    });
    // A braced list in a range-based for needs one element type, hence the casts from the label
    // and button classes to QWidget.
    for (QWidget* widget : {static_cast<QWidget*>(linkHint_), static_cast<QWidget*>(address_),
                            static_cast<QWidget*>(copy_), static_cast<QWidget*>(reopen_)})
        issued->addWidget(widget, 0, Qt::AlignLeft);
    layout->addWidget(issuedBlock_);

    feedErrorLabel_ = text(QStringLiteral("calendar.settings.feed.error"), TypeScale::Style::footnote, Theme::danger(), box);
    layout->addWidget(feedErrorLabel_);
    feedRows_ = new QVBoxLayout;
    feedRows_->setSpacing(int(Theme::Space::s));
    // The rows' layout must be nested here before refreshFeeds() runs, because that method asks it
    // for its parent widget to own the rows.
    layout->addLayout(feedRows_);
    disconnectHint_ = text(QStringLiteral("calendar.settings.feed.disconnectHint"), TypeScale::Style::caption,
                           Theme::textMuted(), box);
    disconnectHint_->setText(L10n::Calendar::Settings::Feed::disconnectHint());
    layout->addWidget(disconnectHint_);
    return made.card;
}

// Builds the address field, the add button and the layout for the calendar rows. As in the feed
// section, refresh() later decides which labels show and refreshCalendars() fills the rows.
QWidget* CalendarSettingsView::buildExternalSection()
{
    const SettingsSection made =
        section(QStringLiteral("calendar.settings.external"), L10n::Calendar::Settings::External::title(), this);
    QWidget* box = made.box;
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    QLabel* hint =
        text(QStringLiteral("calendar.settings.external.hint"), TypeScale::Style::footnote, Theme::textMuted(), box);
    hint->setText(L10n::Calendar::Settings::External::hint());
    QLabel* where =
        text(QStringLiteral("calendar.settings.external.where"), TypeScale::Style::caption, Theme::textMuted(), box);
    where->setText(L10n::Calendar::Settings::External::where());
    url_ = new QLineEdit(box);
    url_->setObjectName(QStringLiteral("calendar.settings.external.url"));
    url_->setPlaceholderText(L10n::Calendar::Settings::External::url());
    url_->setAccessibleName(L10n::Calendar::Settings::External::url());
    // These are hints to an input method and do not filter what is typed or pasted, so
    // addCalendar() still trims the text.
    url_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhUrlCharactersOnly);
    add_ = new QPushButton(L10n::Calendar::Settings::External::add(), box);
    add_->setObjectName(QStringLiteral("calendar.settings.external.add"));
    // The whole refresh() runs on each change of the text, which keeps the add button in step with
    // the field but also builds the rows anew. It also runs when addCalendar() clears the field.
    connect(url_, &QLineEdit::textChanged, this, &CalendarSettingsView::refresh);
    connect(add_, &QPushButton::clicked, this, [this] {
        tasks().start(QStringLiteral("add"), [this](TaskGuard) { return addCalendar(); });
    });
    addErrorLabel_ =
        text(QStringLiteral("calendar.settings.external.error"), TypeScale::Style::footnote, Theme::danger(), box);
    empty_ = text(QStringLiteral("calendar.settings.external.empty"), TypeScale::Style::body, Theme::textMuted(), box);
    empty_->setText(L10n::Calendar::Settings::External::empty());
    calendarRows_ = new QVBoxLayout;
    calendarRows_->setSpacing(int(Theme::Space::s));
    for (QWidget* widget : {static_cast<QWidget*>(hint), static_cast<QWidget*>(where), static_cast<QWidget*>(url_)})
        layout->addWidget(widget);
    layout->addWidget(add_, 0, Qt::AlignLeft);
    layout->addWidget(addErrorLabel_);
    layout->addWidget(empty_);
    layout->addLayout(calendarRows_);
    return made.card;
}

// ---- Operations ----------------------------------------------------------------

QCoro::Task<> CalendarSettingsView::load()
{
    // A QPointer turns null when the view is destroyed. It lives in the coroutine's own frame, so
    // it can still be read after an await when `this` no longer can.
    QPointer<CalendarSettingsView> self(this);
    // The client is held in a local, so it stays alive until this coroutine ends, even if the view
    // goes away between the two answers.
    const ZazorClient client = data_.client();
    // Both requests leave at once; their answers apply feeds first.
    QCoro::Task<Components::Schemas::CalendarFeedList> feedsRequest = client.calendarFeeds();
    QCoro::Task<Components::Schemas::ExternalCalendarList> calendarsRequest = client.externalCalendars();
    // C++ allows no co_await inside a catch block, so the handler just notes the failure and the
    // wait for the other request follows below it.
    bool feedsFailed = false;
    try {
        const Components::Schemas::CalendarFeedList feeds = co_await std::move(feedsRequest);
        if (!self)
            co_return;
        feeds_ = feeds.items;
    } catch (const std::exception&) {
        feedsFailed = true;
    }
    if (feedsFailed) {
        // The other request ends before the failure shows.
        try {
            (void)co_await std::move(calendarsRequest);
        } catch (const std::exception&) {
        }
        if (self) {
            // When the feeds fail, the answer about the calendars is dropped even if it succeeded,
            // and both lists keep what they held before.
            failed_ = true;
            refresh();
        }
        co_return;
    }
    // Shows the feeds without waiting for the calendars. failed_ still has its earlier value here,
    // because the load is not yet complete.
    refresh();
    try {
        const Components::Schemas::ExternalCalendarList calendars = co_await std::move(calendarsRequest);
        if (!self)
            co_return;
        calendars_ = calendars.items;
        // Cleared once both requests have succeeded, so a failure message from an earlier load
        // stays until a full load replaces it.
        failed_ = false;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // The feeds already taken over stay, and calendars_ keeps its earlier contents.
        failed_ = true;
    }
    refresh();
}

QCoro::Task<> CalendarSettingsView::issueFeed(CalendarFeedTarget target)
{
    // A second click, or one made while a calendar is being added, ends here without a request.
    // The buttons are disabled as well, but this test does not depend on how they look.
    if (busy_)
        co_return;
    QPointer<CalendarSettingsView> self(this);
    busy_ = true;
    // The last attempt's error and the "copied" label go before the request leaves, so they are
    // not taken for the result of this one. issued_ stays, so the earlier address remains on show
    // until a new one arrives.
    feedError_.reset();
    copied_ = false;
    refresh();
    static const QHash<FeedScope::Kind, CalendarFeedScope> wire{{FeedScope::Kind::all, CalendarFeedScope::all},
                                                               {FeedScope::Kind::mine, CalendarFeedScope::mine},
                                                               {FeedScope::Kind::space, CalendarFeedScope::space},
                                                               {FeedScope::Kind::circle, CalendarFeedScope::circle}};
    // The picker gives "all" and "mine" an empty id, which is sent as no id at all; a circle or a
    // space sends its own.
    const std::optional<QString> scopeId = scope_.id.isEmpty() ? std::nullopt : std::optional<QString>(scope_.id);
    // The outcome waits in locals until the view is known to exist, and is copied to members after
    // that.
    std::optional<QString> failure;
    std::optional<Components::Schemas::CalendarFeedLink> link;
    try {
        link = co_await data_.client().createCalendarFeed(target, wire.value(scope_.kind), scopeId,
                                                          QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    } catch (const std::exception& error) {
        failure = CalendarFeedLinks::errorText(QStringLiteral("feed"), error);
    }
    // Done closes the screen at any time: the calendar service the user
    // picked still opens with the new feed when the screen is gone.
    if (link) {
        const QUrl destination = CalendarFeedLinks::destinations(link->url, CalendarFeedLinks::hosts()).value(target);
        // A target that has no destination of its own yields an invalid QUrl, and nothing is
        // opened.
        if (destination.isValid())
            open(destination);
    }
    if (!self)
        co_return;
    if (link) {
        // Set before load(), whose refreshes then already show the new feed's block. A failed
        // reload does not undo it: the feed exists, and the failure shows in the form's top row.
        issued_ = Issued{target, link->url};
        co_await load();
        if (!self)
            co_return;
    } else {
        feedError_ = failure;
    }
    // Released after the reload, so the buttons stay disabled until the list has been fetched
    // again. Each path that leaves the view alive must reach this line, or issuing and adding
    // would stay blocked.
    busy_ = false;
    refresh();
}

// The feed is taken by value because a reload can replace feeds_ while the request is pending. The
// row goes when load() brings the new list, not when the request is sent.
QCoro::Task<> CalendarSettingsView::revokeFeed(CalendarFeed feed)
{
    QPointer<CalendarSettingsView> self(this);
    bool revoked = false;
    try {
        co_await data_.client().revokeCalendarFeed(feed.id);
        revoked = true;
    } catch (const std::exception&) {
        // The row stays.
    }
    if (self && revoked)
        co_await load();
}

// The address is read and trimmed before the first await, so later typing does not change what is
// sent. A field of blanks alone counts as empty.
QCoro::Task<> CalendarSettingsView::addCalendar()
{
    const QString address = trimmedSpaces(url_->text());
    if (busy_ || address.isEmpty())
        co_return;
    QPointer<CalendarSettingsView> self(this);
    busy_ = true;
    addError_.reset();
    refresh();
    std::optional<QString> failure;
    try {
        (void)co_await data_.client().addExternalCalendar(address, std::nullopt);
    } catch (const std::exception& error) {
        failure = CalendarFeedLinks::errorText(QStringLiteral("external"), error);
    }
    if (!self)
        co_return;
    if (!failure) {
        // The field is emptied on success alone, so a refused address stays there to be corrected.
        // Clearing it triggers refresh(), but busy_ is still set, so the add button stays
        // disabled.
        url_->clear();
        co_await load();
        if (!self)
            co_return;
    } else {
        addError_ = failure;
    }
    busy_ = false;
    refresh();
}

// Sends the new visibility and leaves the list untouched; the switch changes when load() has
// stored the new value and the rows are rebuilt. The calendar is a copy, so a reload in between
// cannot invalidate it.
QCoro::Task<> CalendarSettingsView::setCalendarVisible(ExternalCalendar calendar, bool visible)
{
    QPointer<CalendarSettingsView> self(this);
    bool changed = false;
    try {
        (void)co_await data_.client().updateExternalCalendar(calendar.id, std::nullopt, visible);
        changed = true;
    } catch (const std::exception&) {
        // A failed change is silent: the toggle kept the loaded value.
    }
    if (self && changed)
        co_await load();
}

// Works like revokeFeed(): the calendar is copied, and its row stays until a successful removal
// has been followed by a reload.
QCoro::Task<> CalendarSettingsView::removeCalendar(ExternalCalendar calendar)
{
    QPointer<CalendarSettingsView> self(this);
    bool removed = false;
    try {
        co_await data_.client().deleteExternalCalendar(calendar.id);
        removed = true;
    } catch (const std::exception&) {
        // The row stays.
    }
    if (self && removed)
        co_await load();
}

void CalendarSettingsView::copyIssued()
{
    if (!issued_)
        return;
    UIPasteboard::general().setString(issued_->url);
    // Changes the button's text to "copied" until the next feed is issued, which resets it.
    copied_ = true;
    refresh();
}

void CalendarSettingsView::open(const QUrl& url)
{
    // Both ways to open a destination, right after issuing and through the reopen button, pass
    // this check. An address it refuses is dropped without a message.
    if (CalendarFeedLinks::mayOpen(url))
        UIApplication::shared().open(url);
}

// ---- Showing -------------------------------------------------------------------

void CalendarSettingsView::refresh()
{
    // Sets each widget from the members alone, so it can be called at any moment and any number of
    // times after construction. Code that changes a member shown here has to call it afterwards.
    failedRow_->setVisible(failed_);
    for (QPushButton* button : std::as_const(targets_))
        button->setEnabled(!busy_);
    issuedBlock_->setVisible(issued_.has_value());
    if (issued_) {
        // A plain link shows its hint, its address and the copy button. The other targets hide
        // these and offer to open the service again, provided a destination exists for them.
        const bool link = issued_->target == CalendarFeedTarget::link;
        linkHint_->setVisible(link);
        address_->setVisible(link);
        address_->setText(issued_->url);
        copy_->setVisible(link);
        copy_->setText(copied_ ? L10n::Calendar::Settings::Feed::copied() : L10n::Calendar::Settings::Feed::copy());
        const bool reopens =
            !link && CalendarFeedLinks::destinations(issued_->url, CalendarFeedLinks::hosts()).contains(issued_->target);
        reopen_->setVisible(reopens);
        reopen_->setText(L10n::Calendar::Settings::Feed::reopenLink(targetName(issued_->target)));
    }
    feedErrorLabel_->setVisible(feedError_.has_value());
    feedErrorLabel_->setText(feedError_.value_or(QString()));
    disconnectHint_->setVisible(!feeds_.isEmpty());
    // Uses the same trimming as addCalendar(), so the button is enabled for exactly the texts that
    // method would send.
    add_->setEnabled(!busy_ && !trimmedSpaces(url_->text()).isEmpty());
    addErrorLabel_->setVisible(addError_.has_value());
    addErrorLabel_->setText(addError_.value_or(QString()));
    empty_->setVisible(calendars_.isEmpty());
    refreshFeeds();
    refreshCalendars();
}

void CalendarSettingsView::refreshFeeds()
{
    CalendarWidgets::clear(feedRows_);
    // Read once, so that the ages in all rows are counted from the same moment.
    const QDateTime now = data_.clock().now();
    for (const CalendarFeed& feed : std::as_const(feeds_)) {
        auto* row = new QWidget(feedRows_->parentWidget());
        row->setObjectName(QStringLiteral("calendar.settings.feed.row.") + feed.id);
        auto* lines = new QVBoxLayout(row);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        QString scope;
        // The two general scopes are named in the interface language. For a circle or a space the
        // text comes with the feed itself, so it does not have to be found in circles_ or spaces_.
        if (feed.scope == CalendarFeedScope::all)
            scope = L10n::Calendar::Settings::Feed::scopeAll();
        else if (feed.scope == CalendarFeedScope::mine)
            scope = L10n::Calendar::Settings::Feed::scopeMine();
        else
            scope = feed.label.value_or(QString());
        QLabel* first = text(QString(), TypeScale::Style::body, Theme::text(), row);
        first->setText(targetName(feed.target) + QStringLiteral(" \u00B7 ") + scope);
        QLabel* second = text(QString(), TypeScale::Style::caption, Theme::textMuted(), row);
        // How long ago, as the desktop's locale writes it.
        second->setText(feed.lastFetchedAt
                            ? L10n::Calendar::Settings::Feed::fetched(L10n::SystemDates().relative(*feed.lastFetchedAt, now))
                            : L10n::Calendar::Settings::Feed::notFetched());
        lines->addWidget(first);
        lines->addWidget(second);
        // The action copies the feed, since the loop's reference points into feeds_ and a later
        // load() replaces that list.
        ActionMenu::setContextActions(
            row, {MenuAction(QStringLiteral("calendar.settings.feed.disconnect.") + feed.id,
                             L10n::Calendar::Settings::Feed::disconnect(),
                             [this, feed] {
                                 // The id in the task's name gives each feed a task of its own.
                                 tasks().start(QStringLiteral("revoke.") + feed.id,
                                               [this, feed](TaskGuard) { return revokeFeed(feed); });
                             })
                      .withDestructive()});
        feedRows_->addWidget(row);
    }
}

// Builds the rows anew from calendars_, so a row holds no state that has to survive a refresh. The
// switch shows the value from the last load.
void CalendarSettingsView::refreshCalendars()
{
    CalendarWidgets::clear(calendarRows_);
    for (const ExternalCalendar& calendar : std::as_const(calendars_)) {
        auto* row = new QWidget(calendarRows_->parentWidget());
        row->setObjectName(QStringLiteral("calendar.settings.external.row.") + calendar.id);
        // The calendar's label at the leading edge, its switch at the
        // trailing one, as the form's other switches stand.
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        auto* first = new QHBoxLayout;
        first->setSpacing(int(Theme::Space::s));
        auto* swatch = new QLabel(row);
        swatch->setPixmap(dot(int(calendar.hue)).pixmap(10, 10));
        first->addWidget(swatch);
        QLabel* name = text(QStringLiteral("calendar.settings.external.name.") + calendar.id, TypeScale::Style::body,
                            Theme::text(), row);
        name->setText(calendar.name);
        first->addWidget(name, 1);
        lines->addLayout(first);
        auto* toggle = new QCheckBox(row);
        toggle->setObjectName(QStringLiteral("calendar.settings.external.toggle.") + calendar.id);
        ZazorStyle::setSwitch(toggle);
        toggle->setAccessibleName(calendar.name);
        toggle->setChecked(calendar.visible);
        // setChecked() emits toggled but not clicked, so putting the old value back does not call
        // this slot again. For a visible calendar a click passes on = false, the switch returns to
        // checked, and false is what gets sent.
        connect(toggle, &QCheckBox::clicked, this, [this, toggle, calendar](bool on) {
            // The toggle shows the stored visibility: the new one shows when
            // the reload after the change brings it, and a failed change
            // leaves nothing to undo.
            toggle->setChecked(calendar.visible);
            tasks().start(QStringLiteral("visible.") + calendar.id,
                          [this, calendar, on](TaskGuard) { return setCalendarVisible(calendar, on); });
        });
        if (calendar.error) {
            QLabel* error = text(QStringLiteral("calendar.settings.external.rowError.") + calendar.id,
                                 TypeScale::Style::caption, Theme::danger(), row);
            // A code this build has no text for says that the calendar could not be reached.
            error->setText(L10n::stringOr(QStringLiteral("calendar.settings.external.error.") + *calendar.error,
                                          QStringLiteral("calendar.settings.external.errors.failed")));
            lines->addWidget(error);
            // A screen reader on the switch can then announce the error too, which otherwise
            // stands in a separate label.
            toggle->setAccessibleDescription(error->text());
        }
        // The stretch gives the label column the spare width and so pushes the switch to the
        // trailing edge.
        line->addLayout(lines, 1);
        line->addWidget(toggle, 0, Qt::AlignVCenter);
        ActionMenu::setContextActions(
            row, {MenuAction(QStringLiteral("calendar.settings.external.remove.") + calendar.id,
                             L10n::Calendar::Settings::External::remove(),
                             [this, calendar] {
                                 tasks().start(QStringLiteral("remove.") + calendar.id,
                                               [this, calendar](TaskGuard) { return removeCalendar(calendar); });
                             })
                      .withDestructive()});
        calendarRows_->addWidget(row);
    }
}
