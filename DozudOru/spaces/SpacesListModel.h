#pragma once

#include "api/records/Look.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

class SpacesModel;

// The rows of the spaces home screen's list mode, in order: the smart
// lists, the user's own islands, one section per circle that has islands,
// the islands shared from other circles, and a line when there are none.
// Section titles are rows of their own that cannot be selected.
class SpacesListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class RowKind { header, smartList, island, circleHeader, empty };
    enum Role {
        KindRole = Qt::UserRole + 1,
        SymbolRole,  // the symbol name of smart-list rows
        IdRole,      // the space's id, the circle's id or the smart list's route word
        FavoriteRole,
        PrivateRole,
        KindWordRole,  // the space's kind word, for its picture
        LookRole,      // the space's look (std::optional<Look>), for its picture
    };

    explicit SpacesListModel(SpacesModel& spaces, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    RowKind kind(int row) const { return rows_.at(row).kind; }
    QString id(int row) const { return rows_.at(row).id; }
    // The row of an island, a smart list or a circle header; -1 when none.
    int rowOf(RowKind kind, const QString& id) const;

    void rebuild();

private:
    struct Row {
        RowKind kind;
        QString text;
        QString id;
        QString symbol;
        QString kindWord;
        bool favorite = false;
        bool isPrivate = false;
        std::optional<Look> look {};
    };

    SpacesModel& spaces_;
    QList<Row> rows_;
};
