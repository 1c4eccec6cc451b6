#pragma once

#include "ZazorKit/exchange/WidgetAction.h"
#include "ZazorKit/exchange/WidgetCapture.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <QtCore/QJsonValue>
#include <QtCore/QStringList>

#include <variant>

// A message from the watch: a completed task or a quick capture.
class WatchCommand {
public:
    explicit WatchCommand(WidgetAction complete) : payload_(std::move(complete)) {}
    explicit WatchCommand(WidgetCapture capture) : payload_(std::move(capture)) {}

    const WidgetAction* complete() const { return std::get_if<WidgetAction>(&payload_); }
    const WidgetCapture* capture() const { return std::get_if<WidgetCapture>(&payload_); }
    // The receipt identifier the host acknowledges.
    QString id() const;

    // {"complete": {"_0": action}} or {"capture": {"_0": capture}}.
    static WatchCommand fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
    bool operator==(const WatchCommand&) const = default;

private:
    std::variant<WidgetAction, WidgetCapture> payload_;
};

// A message to the watch: its snapshot and the commands taken over.
struct WatchPacket {
    WidgetSnapshot snapshot;
    QStringList acknowledged;

    static WatchPacket fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
    bool operator==(const WatchPacket&) const = default;
};
