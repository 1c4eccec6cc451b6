#pragma once

// Puts the goals screen and a goal's detail where their routes lead.
namespace GoalsRoute {

void install();

}  // namespace GoalsRoute
