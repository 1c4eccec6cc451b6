/*
 * Lets the user allow access to the computer's calendars and choose which of them to show. load()
 * reads the access, fetches the list on a worker thread and settles the selection; rebuild() then
 * draws the rows from access_, calendars_, chosen_ and asked_. A load runs on each show, on a
 * change in the store and when the application becomes active, and the buttons and switches lead
 * back to the same two methods. The selection is kept in the store per user.
 */
#include "DozudOru/calendar/device/DeviceCalendarsSection.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorCard.h"
#include "l10n/generated/DeviceCalendars.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace device_calendars_section {

QLabel* note(const QString& text, TypeScale::Style style, const DynamicColor& color, const QString& name = {})
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

QPushButton* button(const QString& title, const QString& name)
{
    auto* made = new QPushButton(title);
    made->setObjectName(name);
    made->setFlat(true);
    // The borderless buttons of a grouped form, in its tint.
    ZazorButtonRoles::set(made, ZazorButtonRole::link);
    return made;
}

// The calendar's colour in a 10-point circle.
class Swatch : public QWidget {
public:
    // The components are expected from 0 to 1, as DeviceCalendar::RGB keeps them.
    explicit Swatch(const DeviceCalendar::RGB& rgb) : color_(QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue)))
    {
        setFixedSize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(rect());
    }

private:
    QColor color_;
};

// Runs on a worker thread, so it gets the store alone and touches nothing of the section. The
// store has to outlive the call, even if the section is closed meanwhile.
QList<DeviceCalendar> listCalendars(const DeviceCalendarsStore* store)
{
    return store->calendars();
}

}  // namespace device_calendars_section

using namespace device_calendars_section;

// An empty openSettings is replaced by openSystemSettings(), so the buttons can call openSettings_
// without a test. The constructor only reads the access and draws; asking for access waits for a
// click on the allow button. sectionLayout_ must be set before rebuild(), which adds the rows to
// it.
DeviceCalendarsSection::DeviceCalendarsSection(DeviceCalendarsStore& store, QString userId,
                                               std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), store_(store), userId_(std::move(userId)),
      openSettings_(openSettings ? std::move(openSettings) : &DeviceCalendarsSection::openSystemSettings),
      access_(store.currentAccess())
{
    setObjectName(QStringLiteral("device-calendars"));
    // A section of a grouped form: its title and rows on a card of their own.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    outer->addWidget(new ZazorCard(content, this));
    auto* title = new QLabel(L10n::DeviceCalendars::title());
    ThemedText::apply(title, TypeScale::Style::headline, Theme::text());
    layout->addWidget(title);
    layout->addWidget(note(L10n::DeviceCalendars::hint(), TypeScale::Style::footnote, Theme::textMuted()));
    sectionLayout_ = layout;
    connect(&store_, &DeviceCalendarsStore::changed, this, [this] { load(); });
    // Access or accounts may have been changed in the system settings while the application was in
    // the background, so coming back reads everything again.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            load();
    });
    rebuild();
}

void DeviceCalendarsSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
}

// Does nothing when the program is not found on the path. The process is started detached, so it
// lives on after the application quits.
void DeviceCalendarsSection::openSystemSettings()
{
    const QString settings = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    if (!settings.isEmpty())
        QProcess::startDetached(settings, {QStringLiteral("online-accounts")});
}

QCoro::Task<> DeviceCalendarsSection::load()
{
    access_ = store_.currentAccess();
    if (access_ != DeviceCalendarsStore::Access::granted) {
        // Drops the old list, so that a later grant starts with the loading bar and not with
        // calendars from before.
        calendars_.reset();
        rebuild();
        co_return;
    }
    // Drawn before the wait: the first load shows the bar, a later one keeps the previous list on
    // screen until the new one arrives.
    rebuild();
    QPointer<DeviceCalendarsSection> self(this);
    // The calendar database may be slow to answer: never on the main thread.
    QList<DeviceCalendar> listed = co_await QtConcurrent::run(&listCalendars, &store_);
    // The section may have been destroyed during the wait, and then no member may be touched any
    // more.
    if (!self)
        co_return;
    const bool offered = store_.offered(userId_);
    QStringList available;
    for (const auto& calendar : listed)
        available.append(calendar.id);
    const QSet<QString> selection = DeviceCalendarMath::selection(store_.chosen(userId_), offered, available);
    // Only a user who has not been offered the calendars yet gets the computed selection stored.
    // Afterwards the store changes through the user's own choices in toggle() and hideAll().
    if (!offered)
        store_.setChosen(selection, userId_);
    chosen_ = selection;
    calendars_ = std::move(listed);
    rebuild();
}

// The section can be closed while the request is open, hence the test before asked_ is set. That
// flag has to be set before load(), whose rebuild reads it to tell a refusal from a question not
// yet asked.
QCoro::Task<> DeviceCalendarsSection::allow()
{
    QPointer<DeviceCalendarsSection> self(this);
    co_await store_.requestAccess();
    if (!self)
        co_return;
    asked_ = true;
    co_await load();
}

// The whole selection is stored each time, not the single change. The rows are rebuilt because the
// button that hides all calendars is there only while something is chosen.
void DeviceCalendarsSection::toggle(const QString& calendarId, bool on)
{
    if (on)
        chosen_.insert(calendarId);
    else
        chosen_.remove(calendarId);
    store_.setChosen(chosen_, userId_);
    rebuild();
}

void DeviceCalendarsSection::hideAll()
{
    store_.setChosen({}, userId_);
    chosen_.clear();
    rebuild();
}

void DeviceCalendarsSection::rebuild()
{
    // The old rows may hold the switch or button whose click is being handled, so they are deleted
    // later. Hiding them first keeps them from taking up room next to the new ones.
    if (rows_) {
        rows_->hide();
        rows_->deleteLater();
    }
    rows_ = new QWidget;
    auto* layout = new QVBoxLayout(rows_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    using Access = DeviceCalendarsStore::Access;
    // Write-only access cannot list calendars. Before the user has asked, it leads to the allow
    // button; if it is still write-only after asking, it counts as denied and the way on is
    // through the settings. Denied access shows that block at once.
    const bool deniedBlock = access_ == Access::denied || (access_ == Access::writeOnly && asked_);
    if (access_ == Access::granted) {
        addGranted(layout);
    } else if (deniedBlock) {
        layout->addWidget(note(L10n::DeviceCalendars::denied(), TypeScale::Style::footnote, Theme::danger(),
                               QStringLiteral("device-calendars-denied")));
        auto* settings = button(L10n::DeviceCalendars::openSettings(), QStringLiteral("device-calendars-settings"));
        connect(settings, &QPushButton::clicked, this, [this] { openSettings_(); });
        layout->addWidget(settings, 0, Qt::AlignLeft);
    } else {
        auto* allowButton = button(L10n::DeviceCalendars::allow(), QStringLiteral("device-calendars-allow"));
        connect(allowButton, &QPushButton::clicked, this, [this] { allow(); });
        layout->addWidget(allowButton, 0, Qt::AlignLeft);
    }
    sectionLayout_->addWidget(rows_);
}

// calendars_ has three cases: unset means still loading and ends the method, an empty list gives a
// note, and a filled one gives a row per calendar. In the last two the buttons below follow, so an
// empty list can be refreshed too.
void DeviceCalendarsSection::addGranted(QVBoxLayout* layout)
{
    if (!calendars_) {
        auto* progress = new QProgressBar;
        progress->setObjectName(QStringLiteral("device-calendars-loading"));
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        layout->addWidget(progress);
        return;
    }
    if (calendars_->isEmpty()) {
        layout->addWidget(note(L10n::DeviceCalendars::empty(), TypeScale::Style::body, Theme::textMuted(),
                               QStringLiteral("device-calendars-empty")));
    }
    for (const DeviceCalendar& calendar : *calendars_) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(Theme::Space::s));
        row->addWidget(new Swatch(calendar.rgb));
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        const QString shownName = calendar.name.isEmpty() ? L10n::DeviceCalendars::unnamed() : calendar.name;
        names->addWidget(note(shownName, TypeScale::Style::body, Theme::text()));
        // The account is left out when it would only repeat the name. A calendar without a name
        // shows "unnamed" above its account.
        if (!calendar.account.isEmpty() && calendar.account != calendar.name)
            names->addWidget(note(calendar.account, TypeScale::Style::caption, Theme::textMuted()));
        row->addLayout(names, 1);
        auto* box = new QCheckBox;
        box->setObjectName(QStringLiteral("device-calendar.") + calendar.id);
        ZazorStyle::setSwitch(box);
        box->setAccessibleName(shownName);
        box->setChecked(chosen_.contains(calendar.id));
        // The id is copied, since a later load replaces the list that calendar refers to.
        connect(box, &QCheckBox::clicked, this, [this, id = calendar.id](bool on) { toggle(id, on); });
        row->addWidget(box);
        layout->addLayout(row);
    }
    auto* refresh = button(L10n::DeviceCalendars::refresh(), QStringLiteral("device-calendars-refresh"));
    connect(refresh, &QPushButton::clicked, this, [this] { load(); });
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    if (!chosen_.isEmpty()) {
        auto* off = button(L10n::DeviceCalendars::disconnect(), QStringLiteral("device-calendars-off"));
        // Replaces the link role that button() has just set.
        ZazorButtonRoles::set(off, ZazorButtonRole::plainDestructive);
        connect(off, &QPushButton::clicked, this, &DeviceCalendarsSection::hideAll);
        layout->addWidget(off, 0, Qt::AlignLeft);
    }
    layout->addWidget(note(L10n::DeviceCalendars::revokeHint(), TypeScale::Style::caption, Theme::textMuted()));
    auto* settings = button(L10n::DeviceCalendars::openSettings(), QString());
    connect(settings, &QPushButton::clicked, this, [this] { openSettings_(); });
    layout->addWidget(settings, 0, Qt::AlignLeft);
}
