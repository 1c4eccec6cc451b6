/*
 * Puts a header with a Done button above a form that holds the sharing section. Session, circles
 * and callback go straight to the section, which does the work; the sheet keeps just a pointer to
 * it.
 */
#include "DozudOru/calendar/busy/BusySharingSheet.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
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
    // `false` leaves out the section's own header, since the sheet's header already shows the same
    // title.
    section_ = new BusySharingSection(session, std::move(circles), false, std::move(onChange));
    // The form scrolls once the circles outgrow the sheet.
    auto* form = new AdaptiveForm(this);
    form->addRow(section_);
    // Stretch 1 gives the form the height the header leaves.
    layout->addWidget(form, 1);
}
