#pragma once

#include <QtCore/QVariant>

#include <chrono>

class QVariantAnimation;

// Starts `animation` over again from `from` to `to` for the wanted time.
// Returns false, starting nothing, when animations are off or `animate` is
// false: the caller then shows `to` at once.
bool startKitAnimation(QVariantAnimation* animation, const QVariant& from, const QVariant& to,
                       std::chrono::milliseconds wanted, bool animate = true);
