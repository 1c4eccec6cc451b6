/*
 * Stacks a sheet header, an optional ready-made widget and an empty state in one column without
 * outer margins. The constructor hands the Done callback on to the header's button; framed()
 * builds the same widget without a parent and passes it through the sheet frame.
 */
#include "DozudOru/mainwindow/PendingSheet.h"

#include "DozudOru/mainwindow/EmptyStateView.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Theme.h"
#include "l10n/generated/Ai.h"

#include <QtWidgets/QVBoxLayout>

PendingSheet::PendingSheet(const QString& objectName, const QString& title, const QString& symbol,
                           std::function<void()> done, QWidget* parent, QWidget* built)
    : QWidget(parent)
{
    // The name is also the stem for the parts: "games" gives the button "games.done" and the empty
    // state "games.pending".
    setObjectName(objectName);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(title);
    header->addDoneButton(objectName + QStringLiteral(".done"), std::move(done));
    layout->addWidget(header);
    // The built widget gets a layout of its own for its margins, so the header above still reaches
    // the edges.
    if (built) {
        auto* margin = new QVBoxLayout;
        margin->setContentsMargins(int(Theme::Space::l), int(Theme::Space::l), int(Theme::Space::l), 0);
        margin->addWidget(built);
        layout->addLayout(margin);
    }
    auto* empty = new EmptyStateView(symbol, L10n::Ai::States::later(), QString());
    empty->setObjectName(objectName + QStringLiteral(".pending"));
    // The stretch gives the spare height to the empty state and keeps the rest at the top.
    layout->addWidget(empty, 1);
}

QWidget* PendingSheet::framed(const QString& objectName, const QString& title, const QString& symbol,
                              std::function<void()> done, QWidget* built)
{
    return NativeLayout::sheetFrame(new PendingSheet(objectName, title, symbol, std::move(done), nullptr, built));
}
