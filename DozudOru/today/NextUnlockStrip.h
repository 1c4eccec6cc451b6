#pragma once

#include "api/records/Space.h"

#include <QtWidgets/QAbstractButton>

#include <functional>
#include <optional>

class NextUnlockSource;
class QLabel;
class QProgressBar;

// One row that tells what the energy balance unlocks next in the island
// shop and how far it is: the text, and a short bar filled by the part of
// the price already earned. The whole row is the button; it hides while
// nothing is proposed.
class NextUnlockStrip : public QAbstractButton {
    Q_OBJECT
public:
    // `source` outlives the strip.
    NextUnlockStrip(NextUnlockSource& source, std::function<void()> open, QWidget* parent = nullptr);

    // The island the strip speaks for: the filtered one, else the first
    // personal one, else the first; none without islands.
    static std::optional<QString> island(const QList<Space>& spaces, const std::optional<QString>& filter);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    NextUnlockSource& source_;
    QLabel* text_;
    QProgressBar* bar_;
};
