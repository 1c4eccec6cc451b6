#pragma once

class QScrollArea;

// Lets a scroll area's content start at an inset from the container's edge
// yet scroll out to the edges: the area itself spans the container edge to
// edge (the caller lays it out so), and its content keeps `inset` points
// of margin at the sides.
void scrollBleed(QScrollArea* area, int inset);
