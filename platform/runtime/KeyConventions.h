#pragma once

#include <QObject>

namespace platform {

// The keyboard conventions of the desktop the window's design follows, for
// every control:
// - Shift+F10 asks for the pop-up menu of the control that has the focus, as
//   the menu key does;
// - an Alt+letter belongs to the menus and the controls' accelerators: once
//   no shortcut took it, it types nothing into the focused control.
class KeyConventions : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
