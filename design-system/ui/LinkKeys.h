#pragma once

class QLabel;

// Tab into a text of links lands on its first link, Shift+Tab on its last,
// and each Tab after goes on to the next link, then out of the text. Left
// to itself, Qt stops first on the text as a whole, where nothing shows
// that it was reached and Space follows nothing.
namespace LinkKeys {

void apply(QLabel* label);

} // namespace LinkKeys
