#pragma once

// The appearance a colour is resolved for. `unknown` stands for an
// appearance that is neither light nor dark; colours treat it as light.
enum class ColorScheme { unknown, light, dark };
