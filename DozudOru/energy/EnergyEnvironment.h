#pragma once

class AppData;
class EnergyFlight;
class EnergyModel;
class QWidget;

// What a window hands its widgets for energy: the application data, the
// window's energy model and (in the main window only) its energy flight.
// Widgets find it through their window when they need it; in a window
// without it they show no energy and start no flight.
struct EnergyEnvironment {
    AppData* data = nullptr;
    EnergyModel* energy = nullptr;
    EnergyFlight* flight = nullptr;

    // Puts the environment on `root`, for every widget under it.
    static void install(QWidget* root, const EnergyEnvironment& environment);
    // The environment of the nearest ancestor (or `widget` itself) that has one.
    static EnergyEnvironment find(const QWidget* widget);
};
