#pragma once

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>

class QHBoxLayout;
class TalkDraftItem;

// The attachments waiting in the composer, one tile each: the picture (or
// the kind's symbol), the name, the preparation's or upload's progress and
// a failure mark. A click (or Space) opens a tile, its cross removes it;
// its context menu offers both.
class TalkDraftTray : public QWidget {
    Q_OBJECT
public:
    static constexpr int thumbSide = 64;

    explicit TalkDraftTray(QWidget* parent = nullptr);

    void setItems(const QList<std::shared_ptr<TalkDraftItem>>& items);

Q_SIGNALS:
    void openRequested(const std::shared_ptr<TalkDraftItem>& item);
    void removeRequested(const std::shared_ptr<TalkDraftItem>& item);

protected:
    // A new interface language: the tiles, named by it, are made again.
    void changeEvent(QEvent* event) override;

private:
    void build();

    QHBoxLayout* row_;
    QList<std::shared_ptr<TalkDraftItem>> items_;
};
