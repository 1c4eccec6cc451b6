#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// The welcome page before the sign-in form while the pixel world is on:
// one island under the sky, the title and subtitle, "Sign in or create an
// account" and "Continue without signing up".
class GuestWelcome : public QWidget {
    Q_OBJECT
public:
    GuestWelcome(std::function<void()> onBuild, std::function<void()> onSignIn, QWidget* parent = nullptr);
};
