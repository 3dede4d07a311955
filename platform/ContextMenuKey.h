#pragma once

#include <QObject>

namespace platform {

// Shift+F10 asks for the pop-up menu of the control that has the focus, as
// the menu key does: the desktop convention the window's menus follow.
class ContextMenuKey : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
