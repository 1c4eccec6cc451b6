#pragma once

#include "platform/urls/UrlOpener.h"

// The desktop's handler for each kind of address (xdg-open on Linux).
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};
