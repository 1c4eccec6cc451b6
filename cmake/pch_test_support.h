// What every test program includes beside its library's headers.
#pragma once
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <QCoro/QCoroTask>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include "testing/QtPrinters.h"
