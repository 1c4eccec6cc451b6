/*
 * Loads an upgrade offer, shows it as one button with a footnote, and carries the choice out. The
 * constructor starts loadOffer() for accounts that may have an offer; a click starts upgrade().
 * Both are coroutines that change offer_, working_ and failed_ and then call refresh(), which
 * derives the whole display from those fields. The section can be deleted during a wait, so each
 * coroutine checks a guarded pointer before it touches members again.
 */
#include "DozudOru/dump/DumpUpgradeSection.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "api/records/EnergyBalance.h"
#include "api/schema/Schemas/AiEnergyResponse.h"
#include "api/schema/Schemas/AiPrefs.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Dump.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

DumpUpgradeSection::DumpUpgradeSection(Services services, bool limited, std::function<QCoro::Task<>()> onReady,
                                       QWidget* parent)
    : QWidget(parent), services_(std::move(services)), limited_(limited), onReady_(std::move(onReady)),
      headline_(ThemedText::label(QString(), TypeScale::Style::subheadline, Theme::text())),
      button_(new ZazorButton(ZazorButtonStyle::Kind::primary)),
      footnote_(ThemedText::label(QString(), TypeScale::Style::footnote, Theme::textMuted()))
{
    setObjectName(QStringLiteral("dump.upgradeSection"));
    headline_->setObjectName(QStringLiteral("dump.upgrade.headline"));
    headline_->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    button_->setObjectName(QStringLiteral("dump.upgrade"));
    footnote_->setObjectName(QStringLiteral("dump.upgrade.footnote"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(headline_);
    auto* row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::s));
    row->addWidget(button_);
    auto* spinner = new ProgressSpinner(16);
    spinner->setObjectName(QStringLiteral("dump.upgrade.working"));
    row->addWidget(spinner);
    row->addStretch();
    column->addLayout(row);
    column->addWidget(footnote_);
    // The click passes a copy of the offer, and working_ refuses a second click while a choice is
    // under way.
    connect(button_, &QPushButton::clicked, this, [this] {
        if (offer_ && !working_)
            upgrade(*offer_);
    });
    // This first refresh needs the spinner to exist already, because refresh() finds it among the
    // children. It shows the headline with the button hidden until an offer arrives.
    refresh();
    // A guest or a limited account gets no offer, so nothing is requested and the section counts
    // as loaded at once.
    if (services_.isLocal || limited_)
        loaded_ = true;
    else
        loadOffer();
}

QCoro::Task<> DumpUpgradeSection::loadOffer()
{
    const QPointer<DumpUpgradeSection> self(this);
    // The copy lives in the coroutine's frame, so the request does not depend on the section's own
    // client.
    const ZazorClient client = services_.client;
    std::optional<Components::Schemas::AiEnergy> energy;
    try {
        energy = (co_await client.aiEnergy()).energy;
    } catch (const std::exception&) {
        // A failed read counts as no energy, which gives no offer rather than an error text.
        energy.reset();
    }
    if (!self)
        co_return;
    std::optional<qint64> balance;
    // The second request is made only for a purchase; turning cloud AI on has no price to compare.
    if (DumpUpgradeOffer::needsBalance(energy)) {
        try {
            balance = (co_await client.myEnergy()).balance;
        } catch (const std::exception&) {
            // Priced as if the balance were nothing.
        }
        if (!self)
            co_return;
    }
    offer_ = DumpUpgradeOffer::of(energy, balance);
    loaded_ = true;
    refresh();
}

QCoro::Task<> DumpUpgradeSection::upgrade(DumpUpgradeOffer offer)
{
    const QPointer<DumpUpgradeSection> self(this);
    // The choice finishes on its own, whatever becomes of the section.
    const Services services = services_;
    const std::function<QCoro::Task<>()> onReady = onReady_;
    // Set before the first wait, so that the button is disabled by the time control returns to the
    // event loop.
    working_ = true;
    failed_ = false;
    refresh();
    bool done = false;
    try {
        if (offer.kind == DumpUpgradeOffer::Kind::buy) {
            co_await services.buy(offer.size);
            // Reached only when the purchase did not throw, so failed purchases are not reported.
            AppAnalytics::event(QStringLiteral("ai:energy_buy"), {{QStringLiteral("size"), QString::number(offer.size)}});
        } else {
            co_await services.client.enableAiCloud();
        }
        done = true;
    } catch (const std::exception&) {
        done = false;
    }
    // Remote drafts are allowed before onReady() runs, since the new sorting relies on that
    // permission. Both callbacks may be empty. The section stays in its working state until
    // onReady() has finished.
    if (done) {
        if (services.allowRemoteDrafts)
            services.allowRemoteDrafts();
        if (onReady)
            co_await onReady();
    }
    if (!self)
        co_return;
    failed_ = !done;
    working_ = false;
    refresh();
}

void DumpUpgradeSection::refresh()
{
    headline_->setText(services_.isLocal ? L10n::Dump::Upgrade::guest()
                       : limited_        ? L10n::Dump::Upgrade::limited()
                                         : L10n::Dump::Upgrade::rules());
    const bool offered = offer_ && !services_.isLocal && !limited_;
    button_->setVisible(offered);
    footnote_->setVisible(offered);
    findChild<ProgressSpinner*>()->setVisible(offered && working_);
    if (!offered)
        return;
    const bool buying = offer_->kind == DumpUpgradeOffer::Kind::buy;
    button_->setText(buying ? L10n::Dump::Upgrade::energy(QString::number(offer_->price)) : L10n::Dump::Upgrade::ai());
    // With a price of 300 and 120 points, shortBy is 180: the button shows 300 but is disabled,
    // and the footnote names the 180. A failure text takes precedence over the shortage.
    button_->setEnabled(!working_ && !(buying && offer_->shortBy > 0));
    footnote_->setText(failed_                          ? L10n::Dump::Upgrade::failed()
                       : buying && offer_->shortBy >= 1 ? L10n::Dump::Upgrade::short_(QString::number(offer_->shortBy))
                                                        : L10n::Dump::Upgrade::note());
}
