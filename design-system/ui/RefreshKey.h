#pragma once

#include <QtGui/QKeySequence>

// The key that reads a screen again: F5. The platform's Refresh sequence
// also means Ctrl+R on some desktops, which is the menu's Sync Now; a
// screen's shortcut on it would make the key ambiguous, so neither acts.
namespace RefreshKey {

inline QKeySequence sequence()
{
    return QKeySequence(Qt::Key_F5);
}

}  // namespace RefreshKey
