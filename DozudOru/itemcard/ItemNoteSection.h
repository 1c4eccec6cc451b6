#pragma once

#include <QtWidgets/QWidget>

class ItemDetailView;
class ItemNoteEditor;
class QLabel;
class QPushButton;

// The item's note: the formatted note with an edit button while closed,
// the rich note editor while open. The card saves the note when the editor
// loses the focus.
class ItemNoteSection : public QWidget {
    Q_OBJECT
public:
    explicit ItemNoteSection(ItemDetailView& card, QWidget* parent = nullptr);

    ItemNoteEditor* editor() const { return editor_; }
    void refresh();

private:
    ItemDetailView& card_;
    QLabel* preview_;
    QPushButton* edit_;
    ItemNoteEditor* editor_;
    QLabel* placeholder_;
    QLabel* rival_;
    QString shownNote_;
};
