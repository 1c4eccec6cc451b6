#include "DozudOru/calendar/busy/BusySharingSheet.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"

#include <QtWidgets/QVBoxLayout>

BusySharingSheet::BusySharingSheet(Session& session, QList<FamilyCircle> circles,
                                   BusySharingSection::OnChange onChange, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("busySharing.sheet"));
    setWindowTitle(L10n::Calendar::Busy::settingsTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new SheetHeader(L10n::Calendar::Busy::settingsTitle());
    header->addDoneButton(QStringLiteral("busySharing.done"), [this] { SheetHost::dismissSheet(this); });
    layout->addWidget(header);
    section_ = new BusySharingSection(session, std::move(circles), false, std::move(onChange));
    auto* body = new QVBoxLayout;
    const int margin = int(Theme::Space::l);
    body->setContentsMargins(margin, margin, margin, margin);
    body->addWidget(section_);
    body->addStretch(1);
    layout->addLayout(body);
}
