/*
 * Draws the account's WhatsApp link from the last service answer and carries out its buttons. Each
 * action goes through run(), which marks the section busy, and then runGuarded(), which awaits the
 * request; both redraw the rows with rebuild(). load() stays outside that path and gives way to an
 * action started after it. The coroutines hold a QPointer, because the widget can be destroyed
 * while a request is under way.
 */
#include "DozudOru/settings/WhatsappSettingsSection.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/settings/SettingsRules.h"
#include "DozudOru/settings/SettingsSections.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "l10n/generated/WhatsappSettings.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::WhatsappState;

WhatsappSettingsSection::WhatsappSettingsSection(Session& session, OpenUrl openUrl, QWidget* parent)
    : QWidget(parent), session_(session), openUrl_(std::move(openUrl))
{
    setObjectName(QStringLiteral("settings.whatsapp"));
    // An empty opener would throw when called, so the system's own handler takes its place.
    if (!openUrl_)
        openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState now) {
            // Only a started link is worth asking about when the program comes to the front;
            // otherwise every switch of windows would send a request. While another action is
            // busy, run() drops this one.
            if (now == Qt::ApplicationActive && waiting_)
                refresh();
        });
    }
    rebuild();
}

void WhatsappSettingsSection::appear()
{
    load();
}

QCoro::Task<> WhatsappSettingsSection::load()
{
    const QPointer<WhatsappSettingsSection> self(this);
    // A count also catches an action that started and ended during the wait, when busy_ is false
    // again: with 2 noted here and 3 found afterwards, this answer is dropped.
    const quint64 before = actions_;
    std::optional<WhatsappState> state;
    try {
        state = co_await session_.client().whatsappState();
    } catch (const std::exception&) {
    }
    // An action that ran meanwhile brought a newer state.
    if (!self || actions_ != before)
        co_return;
    // After a failed request this is empty, so the section hides instead of showing an earlier
    // state.
    state_ = state;
    rebuild();
}

void WhatsappSettingsSection::run(Body body)
{
    // A second action is dropped, not queued.
    if (busy_)
        return;
    busy_ = true;
    failed_ = false;
    // Raised before the request starts, so load() gives way even to an action that fails later.
    ++actions_;
    rebuild();
    runGuarded(QPointer<WhatsappSettingsSection>(this), std::move(body));
}

// Static, so that nothing after the wait relies on a live widget. The body is a parameter and
// stays alive while it is awaited: a lambda coroutine's captures live in the function object, not
// in the coroutine's own frame.
QCoro::Task<> WhatsappSettingsSection::runGuarded(QPointer<WhatsappSettingsSection> self, Body body)
{
    bool failed = false;
    try {
        co_await body(self);
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    // A body can report failure without throwing, as connectLink() does for a refused address, so
    // its mark is kept.
    self->failed_ = self->failed_ || failed;
    self->busy_ = false;
    self->rebuild();
}

void WhatsappSettingsSection::refresh()
{
    run([](QPointer<WhatsappSettingsSection> self) -> QCoro::Task<> {
        WhatsappState state = co_await self->session_.client().whatsappState();
        if (self)
            self->state_ = std::move(state);
    });
}

void WhatsappSettingsSection::setNotifications(bool on)
{
    run([on](QPointer<WhatsappSettingsSection> self) -> QCoro::Task<> {
        WhatsappState state = co_await self->session_.client().setWhatsappNotifications(on);
        if (self)
            self->state_ = std::move(state);
    });
}

void WhatsappSettingsSection::confirm(const QString& confirmation)
{
    run([confirmation](QPointer<WhatsappSettingsSection> self) -> QCoro::Task<> {
        WhatsappState state = co_await self->session_.client().confirmWhatsappLink(confirmation);
        if (!self)
            co_return;
        self->state_ = std::move(state);
        // The wait is over, so coming back to the program no longer asks for the state.
        self->waiting_ = false;
    });
}

// The cancel buttons run this too, so it ends the wait for an unfinished link as well as a
// finished one.
void WhatsappSettingsSection::unlink()
{
    run([](QPointer<WhatsappSettingsSection> self) -> QCoro::Task<> {
        WhatsappState state = co_await self->session_.client().unlinkWhatsapp();
        if (!self)
            co_return;
        self->state_ = std::move(state);
        self->waiting_ = false;
    });
}

void WhatsappSettingsSection::connectLink()
{
    run([](QPointer<WhatsappSettingsSection> self) -> QCoro::Task<> {
        const QUrl link = co_await self->session_.client().startWhatsappLink();
        if (!self)
            co_return;
        // Checked before anything is opened; a refused address leaves waiting_ as it was and only
        // brings up the warning.
        if (!ServiceAddress::isMessengerLink(link, SettingsRules::whatsappHost)) {
            self->failed_ = true;
            co_return;
        }
        // Set before opening, because that can bring another program to the front, and the return
        // from it refreshes only while waiting_ is true.
        self->waiting_ = true;
        self->openUrl_(link);
    });
}

// Builds the rows from the fields alone, so it has to run after each change to state_, waiting_,
// busy_ or failed_.
void WhatsappSettingsSection::rebuild()
{
    namespace W = L10n::WhatsappSettings;
    LayoutRows::clear(layout());
    // An existing link keeps the section visible even when the service has linking disabled, so it
    // can still be disconnected.
    const bool shows = state_ && (state_->enabled || state_->link);
    setVisible(shows);
    if (!shows)
        return;
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("settings.whatsapp.section"), QStringLiteral("WhatsApp"));
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    const QPointer<WhatsappSettingsSection> self(this);
    // Every change of the section runs after the pressed control's signal:
    // the rows are built again.
    auto later = [self](std::function<void(WhatsappSettingsSection&)> act) {
        return [self, act] {
            QTimer::singleShot(0, [self, act] {
                if (self)
                    act(*self);
            });
        };
    };
    auto muted = [](const QString& name, const QString& text) {
        QLabel* label = AiSettingsWidgets::text(name, text, TypeScale::Style::footnote, Theme::textMuted());
        label->setWordWrap(true);
        return label;
    };
    // A finished link wins over a pending one, and the connect button appears only when there is
    // neither.
    if (state_->link) {
        rows->addWidget(AiSettingsWidgets::text(QStringLiteral("settings.whatsapp.linked"), W::linked(state_->link->last4),
                                                TypeScale::Style::body, Theme::text()));
        // Reminders that are on but no longer available keep their switch, so they can be turned
        // off.
        if (state_->notificationsAvailable || state_->link->notifications) {
            auto* toggle = new QCheckBox(W::notify());
            toggle->setObjectName(QStringLiteral("settings.whatsapp.notify"));
            ZazorStyle::setSwitch(toggle);
            // Set before toggled is connected, or drawing a switch that is on would itself send a
            // request. After a failed change the redraw puts the switch back to the last known
            // state.
            toggle->setChecked(state_->link->notifications);
            toggle->setMinimumHeight(NativeLayout::rowMinHeight);
            connect(toggle, &QCheckBox::toggled, this, [later](bool on) {
                // later() only returns the deferred action; the trailing call schedules it.
                later([on](WhatsappSettingsSection& section) { section.setNotifications(on); })();
            });
            rows->addWidget(toggle);
            rows->addWidget(muted(QStringLiteral("settings.whatsapp.consent"), W::consent()));
        }
        rows->addWidget(SettingsSections::button(QStringLiteral("settings.whatsapp.unlink"), W::unlink(),
                                                 later([](WhatsappSettingsSection& section) { section.unlink(); }), true));
    } else if (state_->pending) {
        // Copied, because state_ may be replaced before the press is handled; the token sent then
        // belongs to the number shown on the button.
        const QString token = state_->pending->confirmation;
        rows->addWidget(AiSettingsWidgets::button(QStringLiteral("settings.whatsapp.confirm"), W::confirm(state_->pending->last4),
                                                  later([token](WhatsappSettingsSection& section) { section.confirm(token); })));
        rows->addWidget(SettingsSections::button(QStringLiteral("settings.whatsapp.cancel"), W::cancel(),
                                                 later([](WhatsappSettingsSection& section) { section.unlink(); }), true));
    } else {
        rows->addWidget(AiSettingsWidgets::button(QStringLiteral("settings.whatsapp.connect"), W::connect(),
                                                  later([](WhatsappSettingsSection& section) { section.connectLink(); })));
        if (waiting_) {
            rows->addWidget(muted(QStringLiteral("settings.whatsapp.waiting"), W::waiting()));
            rows->addWidget(SettingsSections::button(QStringLiteral("settings.whatsapp.cancel"), W::cancel(),
                                                     later([](WhatsappSettingsSection& section) { section.unlink(); }), true));
        }
        rows->addWidget(AiSettingsWidgets::button(QStringLiteral("settings.whatsapp.refresh"), W::refresh(),
                                                  later([](WhatsappSettingsSection& section) { section.refresh(); })));
    }
    if (failed_) {
        QLabel* line = AiSettingsWidgets::text(QStringLiteral("settings.whatsapp.failed"), W::failed(),
                                               TypeScale::Style::body, Theme::warning());
        line->setWordWrap(true);
        rows->addWidget(line);
    }
    // Greyed out from the redraw in run() until the one that ends runGuarded(), in step with run()
    // turning away a second action.
    box->setEnabled(!busy_);
    layout()->addWidget(box);
}
