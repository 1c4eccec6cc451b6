#pragma once

#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>

class TalkMessageListView;
class TalkThreadModel;
class TalkVideoNote;

// The video notes on screen in a conversation's list. The delegate paints
// every row; a video note in view also gets a TalkVideoNote laid over the
// circle its bubble keeps for it, so that only notes on screen play their
// silent loop: made when the row comes into view, moved with it, and
// dropped with its working copy when the row leaves the view. The loops
// follow the desktop's reduce-motion setting as it changes.
class TalkVideoNoteHost : public QObject {
    Q_OBJECT
public:
    TalkVideoNoteHost(TalkMessageListView& list, TalkThreadModel& model);

    // Lays the notes over the rows on screen now.
    void place();
    // The note hosted for a message, while its row is on screen.
    TalkVideoNote* note(const QString& messageId) const;
    int count() const { return int(notes_.size()); }

private:
    TalkVideoNote* make(const Components::Schemas::TalkMessage& message, bool activeVideo);
    // Where the circle of the row's note lies in the viewport; empty when
    // the row shows none.
    QRect circleOf(int row, const QRect& rowRect) const;

    TalkMessageListView& list_;
    QPointer<TalkThreadModel> model_;
    QHash<QString, QPointer<TalkVideoNote>> notes_;
    bool placing_ = false;
};
