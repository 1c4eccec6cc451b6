/*
 * Builds one switch per shared circle and saves each flip through a coroutine. A click runs
 * change, which records the new value as an override, redraws, awaits the service and then the
 * opener's callback, and redraws again. Overrides come before the circle list, which is set at
 * construction and not updated here. Only refresh writes the saving and failure state to the
 * widgets, so a change of that state has to be followed by it.
 */
#include "DozudOru/calendar/busy/BusySharingSection.h"

#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/calendar/busy/BusySharingLabel.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/session/Session.h"
#include "api/schema/Schemas/BusySharing.h"
#include "design-system/ZazorStyle.h"
#include "design-system/Theme.h"
#include "design-system/ZazorCard.h"
#include "l10n/generated/Calendar.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace busy_sharing_section {

QLabel* footnote(const QString& text, const DynamicColor& color, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label, TypeScale::Style::footnote, color);
    return label;
}

}  // namespace busy_sharing_section

using namespace busy_sharing_section;

BusySharingSection::BusySharingSection(Session& session, QList<FamilyCircle> circles, bool showsHeader,
                                       OnChange onChange, QWidget* parent)
    : QWidget(parent), session_(&session), circles_(std::move(circles)), onChange_(std::move(onChange))
{
    setObjectName(QStringLiteral("busySharing.section"));
    // build creates the failure note and the switches that refresh writes to, so it has to run
    // first.
    build(showsHeader);
    refresh();
}

std::optional<QString> BusySharingSection::me() const
{
    // The QPointer is null once the Session is gone; that and a missing user both give no id.
    if (!session_ || !session_->user())
        return std::nullopt;
    return session_->user()->id;
}

void BusySharingSection::build(bool showsHeader)
{
    // A section of a grouped form: its header, note and rows on one card.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    outer->addWidget(new ZazorCard(content, this));
    if (showsHeader) {
        auto* header = new QLabel(L10n::Calendar::Busy::settingsTitle());
        header->setObjectName(QStringLiteral("busySharing.title"));
        ThemedText::apply(header, TypeScale::Style::headline, Theme::text());
        layout->addWidget(header);
    }
    layout->addWidget(footnote(L10n::Calendar::Busy::settingsHint(), Theme::textMuted(), "busySharing.hint"));
    failure_ = footnote(L10n::Calendar::Busy::saveFailed(), Theme::danger(), "busySharing.failed");
    layout->addWidget(failure_);

    bool any = false;
    for (const FamilyCircle& circle : circles_) {
        if (!BusyCircle::isShared(circle))
            continue;
        any = true;
        // The user's own name is left out, since the switch beside the label shows that choice.
        // Without a signed-in user nobody is left out.
        const QStringList sharers = BusyCircle::names(BusyCircle::membersSharingBusy(circle, me()));
        auto* row = new QHBoxLayout;
        row->addWidget(new BusySharingLabel(circle.name, sharers), 1);
        auto* toggle = new QCheckBox;
        toggle->setObjectName(QStringLiteral("busySharing.") + circle.id);
        ZazorStyle::setSwitch(toggle);
        toggle->setAccessibleName(L10n::Calendar::Busy::circleAria(circle.name));
        // Qt sends clicked for a click but not for setChecked, so refresh can set the switches
        // without starting another save.
        connect(toggle, &QCheckBox::clicked, this, [this, id = circle.id](bool on) { change(id, on); });
        row->addWidget(toggle);
        layout->addLayout(row);
        switches_.insert(circle.id, toggle);
    }
    if (!any)
        layout->addWidget(footnote(L10n::Calendar::Busy::noCircles(), Theme::textMuted(), "busySharing.noCircles"));
}

bool BusySharingSection::shown(const QString& circleId) const
{
    // An override of false must win too, so this asks whether an entry exists, not what it holds.
    if (overrides_.contains(circleId))
        return overrides_.value(circleId);
    for (const FamilyCircle& circle : circles_) {
        if (circle.id == circleId) {
            const auto mine = BusyCircle::member(circle, me());
            // A user who is not in the circle, or has no sharing flag, is shown as off.
            return mine && mine->sharesBusy.value_or(false);
        }
    }
    return false;
}

void BusySharingSection::refresh()
{
    failure_->setVisible(failed_);
    for (auto it = switches_.cbegin(); it != switches_.cend(); ++it) {
        it.value()->setChecked(shown(it.key()));
        // Locks just the switch being saved. An empty saving_ differs from every key, so then all
        // switches are enabled.
        it.value()->setEnabled(saving_ != it.key());
    }
}

// The id is taken by value because it is read again after the coroutine has been suspended, when
// the caller's string may be gone.
QCoro::Task<> BusySharingSection::change(QString circleId, bool enabled)
{
    saving_ = circleId;
    failed_ = false;
    overrides_.insert(circleId, enabled);
    refresh();
    if (!session_)
        co_return;
    // The widget can be deleted during either co_await, so members are not touched after them
    // until `self` has been checked.
    QPointer<BusySharingSection> self(this);
    const ZazorClient client = session_->client();
    // The sheet closes whenever the user likes: a change under way still
    // ends, and what it changed still reaches the opener.
    const OnChange onChange = onChange_;
    bool saved = true;
    try {
        co_await client.setBusySharing(circleId, enabled);
    } catch (...) {
        saved = false;
    }
    Haptics::tap();
    if (saved && onChange)
        co_await onChange();
    if (!self)
        co_return;
    if (!saved) {
        // A failed switch to on stores false. Removing the entry instead would fall back to the
        // circle list, which may be older than an earlier change that was saved.
        overrides_.insert(circleId, !enabled);
        failed_ = true;
    }
    saving_.reset();
    refresh();
}
