#pragma once

#include <QtWidgets/QScrollArea>

class QVBoxLayout;

// The frame of most sheet and settings forms: grouped rows in a scrolling
// column at most 860 points wide, centred in wider windows. Buttons added
// as rows draw without a border.
class AdaptiveForm : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int maxWidth = 860;

    explicit AdaptiveForm(QWidget* parent = nullptr);

    // Appends a row (a field, a group, a button).
    void addRow(QWidget* row);
    QVBoxLayout* rows() const { return rows_; }

private:
    QVBoxLayout* rows_;
};
