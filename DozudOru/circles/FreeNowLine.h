#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/CircleBusy.h"
#include "design-system/ui/ElidedLabel.h"

#include <QtCore/QDateTime>

#include <functional>
#include <optional>

// One line telling who of the user's circles is free right now and who is
// busy until when ("Free now: Aida · Busy: Timur until 15:00"), from the
// busy times the members share; nothing while nobody's times are known.
// Hidden while it names nobody, it is read again each time its row is
// shown and when the circles change. One line: cut at its end when the
// board is narrower than the names, never widening it.
class FreeNowLine : public ElidedLabel {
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
    // The members (not the user) busy at `now`, each as "Timur until 15:00"
    // with the end of the busy stretch holding `now`; the same order.
    static QStringList busyTexts(const QList<FamilyCircle>& circles,
                                 const QHash<QString, Components::Schemas::CircleBusy>& busy, const QString& me,
                                 const QDateTime& now);
    // The line for these free names and busy texts; empty for neither.
    static QString line(const QStringList& free, const QStringList& busy);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Calls `visit` once per active member (not the user) with shared busy
    // times, with the end of the stretch holding `now`, if any.
    static void eachMember(const QList<FamilyCircle>& circles,
                           const QHash<QString, Components::Schemas::CircleBusy>& busy, const QString& me,
                           const QDateTime& now, const std::function<void(const QString&, std::optional<QDateTime>)>& visit);

    ZazorClient client_;
    QString me_;
    QList<FamilyCircle> circles_;
    quint64 generation_ = 0;
};
