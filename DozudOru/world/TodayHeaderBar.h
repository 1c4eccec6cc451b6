#pragma once

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;

// Today's header row: the profile pill (the date line and the greeting,
// which opens the profile) and the energy chip in its pill. It lies over the
// world card's top edge, or stands alone above the board while the world
// is not shown on Today.
class TodayHeaderBar : public QWidget {
    Q_OBJECT
public:
    explicit TodayHeaderBar(QWidget* parent = nullptr);

    // The date line and greeting of `now`, with the signed-in user's name.
    void showDay(const std::optional<QString>& name, const QDateTime& now);

Q_SIGNALS:
    void profileRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* energyPill_ = nullptr;
    QLabel* dateLine_ = nullptr;
    QLabel* greeting_ = nullptr;
};
