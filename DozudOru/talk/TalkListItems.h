#pragma once

#include "DozudOru/talk/TalkThreadFace.h"
#include "api/schema/Schemas/TalkPerson.h"
#include "api/schema/Schemas/TalkThread.h"

#include <QtCore/QAbstractListModel>

#include <optional>

class TalkListModel;

// The rows of the chat list for a list view: a header per section, the
// threads of each, then the contacts without a chat under their header,
// and last, while an earlier page waits, the button that loads it.
// Rows of pinned threads can be dragged onto one another to reorder pins.
class TalkListItems : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { header, thread, contact, note, earlier };

    struct Row {
        Kind kind = Kind::header;
        QString text;
        bool pinnedSection = false;
        std::optional<Components::Schemas::TalkThread> thread;
        std::optional<Components::Schemas::TalkPerson> person;
        TalkThreadFace face;
        // A note in the danger colour.
        bool danger = false;
    };

    explicit TalkListItems(TalkListModel& model, QObject* parent = nullptr);

    const Row& row(int index) const { return rows_.at(index); }
    // The row's text for a screen reader.
    static QString spoken(const TalkThreadFace& face);
    // Rebuilds the rows from the model; called when the list or its state changes.
    void rebuild();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

private:
    TalkListModel& model_;
    QList<Row> rows_;
};
