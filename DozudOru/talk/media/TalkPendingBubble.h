#pragma once

#include "DozudOru/talk/media/TalkPendingSend.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class TalkUploads;

// A chat message with attachments while it is being sent: each picture or
// video as a tile and each other file as a row, each with its progress ring
// (a click removes that attachment), the text, and after a failure its
// reason with Retry and Remove. Lines up with sent messages.
class TalkPendingBubble : public QWidget {
    Q_OBJECT
public:
    // `uploads` is the queue that holds the send; retry and remove go there.
    TalkPendingBubble(std::shared_ptr<TalkPendingSend> send, TalkUploads& uploads, QWidget* parent = nullptr);
    explicit TalkPendingBubble(std::shared_ptr<TalkPendingSend> send, QWidget* parent = nullptr);

    const std::shared_ptr<TalkPendingSend>& send() const { return send_; }
    // Minutes and two-digit seconds, halves rounded away from zero.
    static QString durationText(double seconds);

private:
    // What a build lays out. A change of progress alone keeps the build:
    // its rings and pictures follow their attachments by themselves, so a
    // ring glides on rather than starting over at every report.
    struct Shape {
        struct Item {
            const TalkDraftItem* item;
            bool sent;
            QString name;
            qint64 size;
            bool operator==(const Item&) const = default;
        };
        QList<Item> items;
        std::optional<QString> text;
        std::optional<QString> failure;
        bool operator==(const Shape&) const = default;
    };
    static Shape shapeOf(const TalkPendingSend& send);
    // Builds the bubble again when its shape changed.
    void rebuild();
    QWidget* tile(const std::shared_ptr<TalkDraftItem>& item, int side);
    QWidget* fileRow(const std::shared_ptr<TalkDraftItem>& item);

    std::shared_ptr<TalkPendingSend> send_;
    TalkUploads& uploads_;
    QWidget* content_;
    QLabel* status_;
    std::optional<Shape> built_;
};
