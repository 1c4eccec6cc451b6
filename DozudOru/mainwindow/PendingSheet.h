#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// The content of a sheet whose screen this build does not hold: the
// sheet's title and Done button over an empty state that says so. Done
// closes the sheet as its own close button would.
class PendingSheet : public QWidget {
    Q_OBJECT
public:
    // `built`, when given, is what of the screen this build holds: it stands
    // under the title, above the empty state.
    PendingSheet(const QString& objectName, const QString& title, const QString& symbol, std::function<void()> done,
                 QWidget* parent = nullptr, QWidget* built = nullptr);

    // The same, in the standard sheet frame.
    static QWidget* framed(const QString& objectName, const QString& title, const QString& symbol,
                           std::function<void()> done, QWidget* built = nullptr);
};
