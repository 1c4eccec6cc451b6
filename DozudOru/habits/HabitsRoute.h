#pragma once

// Puts the habits screen where the habits route leads.
namespace HabitsRoute {

void install();

}  // namespace HabitsRoute
