// Precompiled header of the windows, the client, the tests and the
// benchmarks: the core one plus the widgets most windows use.
#pragma once
#include "pch/pch_core.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
