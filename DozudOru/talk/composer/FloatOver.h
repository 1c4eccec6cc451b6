#pragma once

class QWidget;

// Floats `floating` over the window of `anchor`, its trailing edge on the
// anchor's and `lift` above the anchor's top, drawn over the window's
// content and taking none of its layout. It keeps whether it was shown.
void floatOver(QWidget* floating, QWidget* anchor, int lift);
