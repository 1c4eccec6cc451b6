#pragma once

#include "api/records/Dailies.h"

#include <QtWidgets/QAbstractButton>

#include <functional>
#include <optional>

// The compact button of the day's quests on the Today toolbar: a target,
// the quests done out of all ("2/4") and, when there is any, the energy
// waiting to be claimed ("+15"). Without quests it takes no room.
class DailiesBar : public QAbstractButton {
    Q_OBJECT
public:
    explicit DailiesBar(std::function<void()> onTap, QWidget* parent = nullptr);

    void setDailies(const std::optional<Dailies>& dailies);
    const std::optional<Dailies>& dailies() const { return dailies_; }

    static qint64 doneCount(const std::optional<Dailies>& dailies);
    // The rewards of quests done and not yet claimed.
    static qint64 claimable(const std::optional<Dailies>& dailies);
    // "2/4", and "+15" or empty.
    QString countText() const;
    QString claimableText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Dailies> dailies_;
};
