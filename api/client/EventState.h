#pragma once

#include "api/client/ZazorClient.h"

// What readEventLine keeps between the lines of one stream.
struct ZazorClient::EventState {
    QString name;
    QStringList data;
    // Characters in `data`, without the line feeds that join them.
    qsizetype dataLength = 0;
};
