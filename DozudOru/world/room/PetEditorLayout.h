#pragma once

// The two faces of the pet editor: the pixel layout while the pixel world
// is on, the drawn one otherwise. They offer the same options and differ in
// look, sizes and what screen readers hear.
enum class PetEditorLayout { pixel, drawn };
