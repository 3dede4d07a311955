#pragma once

#include <QString>
#include <QStringList>

// The boxes a test's child process showed through the message seam, handed
// to the parent through a file: each as "<type number> <text>", in order.
void recordBoxes(const QString& file);
QStringList recordedBoxes(const QString& file);
