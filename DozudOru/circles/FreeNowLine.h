#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/CircleBusy.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QLabel>

// One line telling who of the user's circles is free right now ("Free now:
// Aida, Timur"), from the busy times the members share; nothing while
// nobody is known to be free. Read again each time it is shown.
class FreeNowLine : public QLabel {
    Q_OBJECT
public:
    FreeNowLine(ZazorClient client, QString me, QList<FamilyCircle> circles, QWidget* parent = nullptr);

    void setCircles(QList<FamilyCircle> circles);
    QCoro::Task<> refresh();

    // The names of the members (not the user) free at `now`: those with
    // shared busy times of which none holds `now`. In the circles' order,
    // each name once.
    static QStringList freeNames(const QList<FamilyCircle>& circles,
                                 const QHash<QString, Components::Schemas::CircleBusy>& busy, const QString& me,
                                 const QDateTime& now);

protected:
    void showEvent(QShowEvent* event) override;

private:
    ZazorClient client_;
    QString me_;
    QList<FamilyCircle> circles_;
    quint64 generation_ = 0;
};
