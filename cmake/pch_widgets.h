// Precompiled header of the libraries and programs that build windows: the
// Qt Widgets, Qt GUI and QCoro headers that nearly all of their sources
// include, which each unity batch otherwise parsed again.
#pragma once
#include "cmake/pch.h"
#include <cmath>

#include <QCoro/QCoroTask>
#include <QtCore/QEvent>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>
