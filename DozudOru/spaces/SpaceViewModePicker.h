#pragma once

#include "DozudOru/spaces/SpaceViewMode.h"

#include <QtWidgets/QWidget>

#include <optional>

class QPushButton;
class ZazorSegmentedControl;

// The List/World switch: one segment per mode, in mode order. A stored word
// that is neither mode leaves both segments unchosen.
class SpaceViewModePicker : public QWidget {
    Q_OBJECT
public:
    // `name` prefixes the segments' object names ("<name>.list").
    explicit SpaceViewModePicker(const QString& name, QWidget* parent = nullptr);

    void setMode(std::optional<SpaceViewMode> mode);
    QPushButton* segment(SpaceViewMode mode) const;

Q_SIGNALS:
    void chosen(SpaceViewMode mode);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    ZazorSegmentedControl* control_;
    std::optional<SpaceViewMode> mode_;
};
