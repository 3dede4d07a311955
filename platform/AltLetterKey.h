#pragma once

#include <QObject>

namespace platform {

// An Alt+letter belongs to the menus and the controls' accelerators, as on
// the desktop the window's design follows: once no shortcut took it, it
// types nothing into the focused control.
class AltLetterKey : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
