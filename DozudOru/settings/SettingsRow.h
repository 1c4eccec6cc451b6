#pragma once

#include <QtWidgets/QPushButton>

#include <functional>

class QLabel;

// A row of the paged settings: the symbol on a small rounded tile, the
// title, and at the trailing edge an optional detail and, for a row that
// opens a page, a chevron. The whole row takes the click.
//   [tile] Title ............ detail  >
class SettingsRow : public QPushButton {
    Q_OBJECT
public:
    SettingsRow(const QString& name, const QString& title, const QString& symbol, bool leads,
                std::function<void()> pressed, QWidget* parent = nullptr);

    // A muted detail after the title; `accent` shows it bold in the warning
    // colour instead (a count that asks for attention).
    void setDetail(const QString& detail, bool accent = false);

private:
    QLabel* detail_;
};
