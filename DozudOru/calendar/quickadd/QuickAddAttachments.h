#pragma once

#include <QtCore/QList>
#include <QtCore/QUuid>
#include <QtWidgets/QWidget>

class CalendarQuickAddModel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The files of the new item, held until it exists: a notice for a private
// island; else, while the service takes attachments, "Attachments · n of
// max", a row per chosen file with its remove button, and the Photo and
// File buttons (off once the most files are chosen).
class QuickAddAttachments : public QWidget {
    Q_OBJECT
public:
    explicit QuickAddAttachments(CalendarQuickAddModel& model, QWidget* parent = nullptr);

    void refresh();

private:
    void pick(bool photos);

    CalendarQuickAddModel& model_;
    QLabel* privateNotice_;
    QWidget* list_;
    QLabel* header_;
    QVBoxLayout* rows_;
    QList<QUuid> shownIds_;
    QWidget* buttons_;
};
