#pragma once

class QScrollArea;
class QWidget;

// A sideways scroll area inside a padded column whose content starts at the
// column's inset yet scrolls out to the column's edges. A scroll area clips
// its content to its viewport, so the area itself reaches `inset` beyond
// the layout it stands in on both sides (into its container's margins) and
// its content carries `inset` of margin at the sides. The area keeps
// reaching out wherever a box layout places it, also when it is taken out
// and put back in.
void scrollBleed(QScrollArea* area, int inset);

// Only the content's side margins: for an area its container already lays
// out edge to edge.
void insetScrollContent(QScrollArea* area, int inset);

// A group between a padded column and a bleeding area: the group reaches
// `inset` beyond its layout on both sides like the area, and its own
// layout's side margins grow by `inset`, so that its other rows stay where
// they were.
void bleedGroup(QWidget* group, int inset);
