#pragma once

class QLayout;

// Rows of a layout built again from a model.
namespace LayoutRows {

// Empties the layout. Its widgets leave the widget tree at once (finders
// no longer see them) and are deleted once control is back in the event
// loop, so a rebuild may start from a signal of one of them.
void clear(QLayout* layout);

} // namespace LayoutRows
