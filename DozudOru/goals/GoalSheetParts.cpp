/*
 * Builds the common parts of the goal sheets from themed widgets. frame() lays out the whole sheet
 * and hands back the pieces a caller still needs: it adds its sections to the form column and
 * switches the confirm button itself.
 */
#include "DozudOru/goals/GoalSheetParts.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

// The sheet must come without a layout, since this installs one. The prefix names the parts:
// "goalMoney" gives "goalMoney.cancel", "goalMoney.confirm" and "goalMoney.form".
GoalSheetParts::Frame GoalSheetParts::frame(QWidget* sheet, const QString& title, const QString& prefix,
                                            const QString& confirm, std::function<void()> onConfirm,
                                            int minimumHeight)
{
    Frame frame;
    frame.header = new SheetHeader(title, sheet);
    frame.header->addCancelButton(prefix + QStringLiteral(".cancel"), [sheet] { SheetHost::dismissOrHide(sheet); });
    frame.confirm = frame.header->addDoneButton(prefix + QStringLiteral(".confirm"), std::move(onConfirm));
    frame.confirm->setText(confirm);

    auto* form = new QWidget;
    form->setObjectName(prefix + QStringLiteral(".form"));
    frame.form = new QVBoxLayout(form);
    const int pad = int(Theme::Space::l);
    frame.form->setContentsMargins(pad, pad, pad, pad);
    frame.form->setSpacing(int(Theme::Space::s));
    auto* scroll = new QScrollArea(sheet);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the form follow the width of the scroll area; with the horizontal bar off, a wider form
    // would be cut.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The form has its layout before it is handed over, as QScrollArea requires; sections added
    // later still resize it.
    scroll->setWidget(form);
    scroll->setMinimumSize(480, minimumHeight);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frame.header);
    layout->addWidget(scroll, 1);
    return frame;
}

QLabel* GoalSheetParts::heading(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::subheadline, Theme::textMuted());
    label->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    return label;
}

QLabel* GoalSheetParts::errorLine(const QString& name, const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::footnote, Theme::danger());
    label->setObjectName(name);
    // Hidden explicitly, so that showing the sheet does not show the line too; the caller calls
    // show() on failure.
    label->hide();
    return label;
}
