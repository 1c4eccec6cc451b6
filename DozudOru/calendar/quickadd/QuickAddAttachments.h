#pragma once

#include <QtCore/QList>
#include <QtCore/QUuid>
#include <QtWidgets/QWidget>

#include <functional>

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
    // Picks files from disk: photos (at most `limit`) or one file of any kind.
    using Chooser = std::function<QStringList(QWidget* parent, bool photos, int limit)>;

    explicit QuickAddAttachments(CalendarQuickAddModel& model, QWidget* parent = nullptr);

    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
    void refresh();

private:
    void pick(bool photos);

    CalendarQuickAddModel& model_;
    Chooser chooser_;
    QLabel* privateNotice_;
    QWidget* list_;
    QLabel* header_;
    QVBoxLayout* rows_;
    QList<QUuid> shownIds_;
    QWidget* buttons_;
};
