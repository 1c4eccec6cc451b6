#pragma once

#include "DozudOru/calendar/busy/FindTimeModel.h"

#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

// The sheet that finds when the needed people of a circle are all free in
// the next seven days: invite everyone to one window, or mark two to eight
// windows and start a date poll with them. It hands the choice back and
// closes.
class FindTimeSheet : public QWidget {
    Q_OBJECT
public:
    using OnPick = std::function<void(const FindTimeModel::Pick&)>;
    using OnPoll = std::function<void(const FamilyCircle&, const QList<CircleBusyMath::Span>&)>;

    FindTimeSheet(FindTimeModel* model, OnPick onPick, OnPoll onPoll, QWidget* parent = nullptr);

    FindTimeModel* model() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    void addPeople(QVBoxLayout* layout, const FamilyCircle& circle);
    void addLength(QVBoxLayout* layout);
    void addResults(QVBoxLayout* layout);
    QWidget* windowRow(const CircleBusyMath::Span& window, bool isBest);

    FindTimeModel* model_;
    OnPick onPick_;
    OnPoll onPoll_;
    QScrollArea* scroll_ = nullptr;
};
