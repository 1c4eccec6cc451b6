#pragma once

class AppRouter;
class QString;
class QToolButton;
class QWidget;

// The Today card of a day with nothing planned: it invites a brain dump
// and its button opens the brain-dump sheet.
namespace DumpCard {

QWidget* make(AppRouter& router, QWidget* parent = nullptr);

// The same entry as a screen's toolbar button: its symbol, and its text as
// the tooltip and the accessible name.
QToolButton* toolButton(AppRouter& router, const QString& objectName, QWidget* parent);

}  // namespace DumpCard
