#pragma once

#include <QtCore/QString>

// The open dialogs' filter for pictures: the catalogue's word for a photo,
// so that the filter reads in the interface language, and the kinds of
// picture the program takes.
namespace ImageFileFilter {

// "Photo (*.png *.jpg …)", "Фото (*.png *.jpg …)".
QString text();

}  // namespace ImageFileFilter
