#pragma once

#include "api/finance/FinanceOutbox.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/FinanceRoute.h"

#include <functional>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

// The small pieces of the finance screen: rows of operations and of entries
// waiting on this device, the route card and a chip. They hold no state;
// the screen hands in what they show and the actions they run.
namespace FinanceRows {

QWidget* operationRow(const Components::Schemas::FinanceOperation& operation,
                      const Components::Schemas::FinanceOverview& overview, bool divider, std::function<void()> open);
// `remove` is offered only for an entry the service refused.
QWidget* pendingRow(const FinanceOutbox::Entry& entry, const Components::Schemas::FinanceOverview& overview,
                    std::function<void()> remove);
QWidget* routeCard(const Components::Schemas::FinanceRoute& route);
// Objects are outlined; categories lie on the surface.
QWidget* chip(const QString& text, bool outlined);
// A word in the second caption type on a capsule of the second surface,
// `padding` on either side of it.
QWidget* badge(const QString& text, int padding);
// A one-line label whose font shrinks, down to `minimumScale` of its size,
// before its text would be cut.
QLabel* fittedLabel(const QString& text, const QFont& font, qreal minimumScale);
// A full-width line that parts the groups of a card.
QWidget* divider();
// A thin bar filled to `percent` (0–100) in the finance colour.
QWidget* bar(int percent);
// A flat button in the primary colour and footnote type, with a symbol
// unless `symbol` is null: the add buttons of section headers.
QPushButton* plainButton(const QString& text, const QString& name, const char* symbol);
// An empty row of a card list with the list's inner space and, unless it is
// the last, a line along its bottom edge. Its layout is a QHBoxLayout.
QWidget* row(bool divider);
// Runs `action` once, the first time `widget` (any row) comes into view: is
// drawn inside its scroll area's viewport, not merely built below it.
void onFirstInView(QWidget* widget, std::function<void()> action);
// The same for the last row of a paged list, which asks for the next page;
// `key` names what the row stands for (its item's id). A list is built anew
// at every change, a failed page included: a row of the same key that stays
// in view through that has not come into view again, and asks once more
// only after it has left the viewport.
void onFirstInView(QWidget* widget, const QString& key, std::function<void()> action);

}  // namespace FinanceRows
