#pragma once

#include <QtCore/QList>
#include <QtCore/QUuid>
#include <QtWidgets/QWidget>

class CalendarQuickAddModel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class ZazorCard;

// The steps of the new item: a row per step, edited in place and removed by
// its minus button, then the row that types a new one (Return or the plus
// button adds it within the account's step limits).
class QuickAddStepsSection : public QWidget {
    Q_OBJECT
public:
    explicit QuickAddStepsSection(CalendarQuickAddModel& model, QWidget* parent = nullptr);

    void refresh();

    // The sheet's fields sit on small cards: 12 points of padding, corners
    // of 14, the surface behind and a border inside the edge. `content`
    // holds `field`, which is made plain: no frame or fill of its own.
    static ZazorCard* fieldCard(QWidget* content, QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildRows();
    QWidget* stepRow(const QUuid& id, const QString& title);

    CalendarQuickAddModel& model_;
    QVBoxLayout* rows_;
    QList<QUuid> shownIds_;
    QLineEdit* newStep_;
    QToolButton* add_;
};
