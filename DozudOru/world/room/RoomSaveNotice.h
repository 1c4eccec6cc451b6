#pragma once

#include "design-system/ui/RoundedFill.h"

class QLabel;
class ZazorButton;

// Said over a room whose last save failed: the changes are still here,
// and a button sends them again.
class RoomSaveNotice : public RoundedFill {
    Q_OBJECT
public:
    explicit RoomSaveNotice(QWidget* parent = nullptr);

    ZazorButton* retry() const { return retry_; }
    // The height the notice needs at a width.
    int heightAt(int width) const;

Q_SIGNALS:
    void retryRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* text_;
    ZazorButton* retry_;
};
