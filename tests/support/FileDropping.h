#pragma once

#include <QMimeData>
#include <QStringList>

#include <memory>

class QWidget;

// What a file manager hands over: the files as file: URLs, and their paths
// as plain text too, which an edit field would gladly take.
std::unique_ptr<QMimeData> filesDrag(const QStringList& paths);

struct DragOutcome {
    bool entered = false;
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Drags over a widget of the window and drops there, as the windowing system
// delivers it: enter, move, drop, then what the drop left to be done.
DragOutcome dragAndDrop(QWidget* widget, const QMimeData& mime,
                        Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction);
