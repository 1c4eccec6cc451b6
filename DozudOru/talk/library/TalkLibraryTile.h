#pragma once

#include "DozudOru/talk/library/TalkLibraryRules.h"

#include <QtWidgets/QAbstractButton>

// One square cell of the library's grid: the picture of a photo, or the
// poster of a video (round for video messages), from the shared image
// cache; a neutral placeholder until it arrives.
class TalkLibraryTile : public QAbstractButton {
    Q_OBJECT
public:
    TalkLibraryTile(TalkLibraryRules::Entry entry, bool round, QWidget* parent = nullptr);

    const TalkLibraryRules::Entry& entry() const { return entry_; }
    // The image cache's key of the picture drawn.
    QString imageKey() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TalkLibraryRules::Entry entry_;
    bool round_;
};
