#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>

#include "DozudOru/energy/EnergyEnvironment.h"

#include <optional>

class QPainter;
class QTimer;
class QVariantAnimation;
class SheetHost;
class SpringValue;

// The energy balance in a title row: a bolt, the balance, and for a moment
// the last gain as a "+N" badge. It takes no room until a balance is known.
// A click opens the energy history. The bolt is where the window's energy
// flight lands: the chip tells the flight where it is and bounces when
// sparks arrive; while sparks are in the air it holds its badge back.
//
// The badge stays 2.2 seconds; it clears the gain when its time is up, and
// also when it leaves before (sparks start, the chip is hidden, or a newer
// gain takes its place). It comes and goes growing from its centre and
// fading on a spring, and a new balance rolls its digits in over the old.
class EnergyChip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int badgeMs = 2200;

    // The chip takes the energy of its window's EnergyEnvironment once it is
    // first shown, unless it is given one before.
    explicit EnergyChip(QWidget* parent = nullptr);

    void setEnvironment(const EnergyEnvironment& environment);
    bool showsBadge() const { return badgeKey_.has_value(); }
    // The badge's presence, 0 (gone) to 1 (shown), and the digits' roll
    // from the last balance, 0 to 1 (tests hold and move their clocks).
    SpringValue& badgeMotion() const { return *badgeMotion_; }
    QVariantAnimation& digitsRoll() const { return *digitsRoll_; }
    SheetHost* historyHost() const { return history_; }
    // The bolt's frame in window coordinates.
    QRectF boltInWindow() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Geometry {
        QRect bolt;
        QRect digits;
        QRect badge;
        QSize size;
    };
    Geometry geometry() const;
    QString badgeText() const;
    // The badge's text while it is shown or leaving; empty once it is gone.
    QString drawnBadgeText() const;
    void paintDigits(QPainter& painter, const QRect& digits) const;
    void paintBadge(QPainter& painter, const QRect& badge) const;
    void followBalance();
    void scheduleRefresh();
    void refresh();
    void endBadge();
    void reportTarget();

    QPointer<AppData> data_;
    QPointer<EnergyModel> energy_;
    QPointer<EnergyFlight> flight_;
    bool hasEnvironment_ = false;
    std::optional<QDateTime> badgeKey_;
    QTimer* badgeTimer_;
    QVariantAnimation* bounce_;
    SpringValue* badgeMotion_;
    // The text of a badge that is leaving.
    QString leavingBadge_;
    QVariantAnimation* digitsRoll_;
    std::optional<qint64> shownBalance_;
    std::optional<qint64> rolledFrom_;
    SheetHost* history_;
    bool refreshQueued_ = false;
    bool showsHistory_ = false;
};
