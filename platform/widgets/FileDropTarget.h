#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

namespace platform {

// Makes a whole window a target for files dragged in from other programs.
// A drag is taken when it carries local files (file: URLs in text/uri-list)
// and offers a copy, over every control of the window except the folder
// boxes, which take dropped files themselves. Controls that would take such
// a drag for something else (an edit field its text, a list its own rows)
// do not see it; every other drag reaches them untouched, and over the rest
// of the window it is refused.
//
// Each drop hands over the full local paths once, in the order given. It
// does so once the drop itself has been answered, so the dragging program
// is released before the window asks anything.
class FileDropTarget : public QObject {
    Q_OBJECT

public:
    explicit FileDropTarget(QWidget* window);

signals:
    void drop(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool covers(const QObject* watched) const;

    QWidget* m_window;
};

} // namespace platform
