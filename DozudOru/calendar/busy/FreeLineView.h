#pragma once

#include "api/records/FamilyCircle.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class CircleBusyModel;
class Clock;
class KeyedTasks;
class QVBoxLayout;
class Session;

// For one member of a circle: whether they are free in the coming week,
// a warning when a proposed slot collides with their busy times, and their
// next free windows as chips that pick a slot. It loads by itself, once a
// minute while shown.
class FreeLineView : public QWidget {
    Q_OBJECT
public:
    struct Slot {
        QDateTime start;
        QDateTime end;
    };
    using OnPick = std::function<void(const QDateTime& start, const QDateTime& end)>;

    static constexpr int days = 7;
    static constexpr int maxChips = 4;

    FreeLineView(Session& session, Clock& clock, FamilyCircle circle, QString userId, int minutes,
                 std::optional<Slot> at, OnPick onPick, QWidget* parent = nullptr);

    CircleBusyModel* model() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    std::optional<FamilyCircleMember> member() const;
    bool sharing() const;

    Session& session_;
    Clock& clock_;
    FamilyCircle circle_;
    QString userId_;
    int minutes_;
    std::optional<Slot> at_;
    OnPick onPick_;
    CircleBusyModel* model_ = nullptr;
    QDateTime from_;
    KeyedTasks* tasks_;
    QVBoxLayout* layout_;
};
