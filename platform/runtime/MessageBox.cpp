#include "platform/runtime/MessageBox.h"

#include "platform/base/LineBreak.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace platform {
namespace {

struct SeamState {
    bool enabled = false;
    QList<messageSeam::Answer> answers;
    QList<MessageRequest> shown;
    std::function<void(const MessageRequest&)> watcher;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

// The button Enter chooses when the box opens: the requested default, or the
// first button, which the dialog makes default when none is named.
DialogButton defaultAnswer(const MessageRequest& request)
{
    if (request.buttons.contains(request.defaultButton))
        return request.defaultButton;
    return request.buttons.isEmpty() ? DialogButton::None : request.buttons.front();
}

// The button Escape and the title-bar close button choose: the requested one,
// or the only button of a one-button box. None means the box ignores both.
DialogButton escapeAnswer(const MessageRequest& request)
{
    if (request.buttons.contains(request.escapeButton))
        return request.escapeButton;
    return request.buttons.size() == 1 ? request.buttons.front() : DialogButton::None;
}

DialogButton answerFromSeam(const MessageRequest& request)
{
    seam().shown.append(request);
    if (seam().watcher)
        seam().watcher(request);
    while (!seam().answers.isEmpty()) {
        const messageSeam::Answer answer = seam().answers.takeFirst();
        if (answer.gesture == messageSeam::Gesture::Press) {
            if (!request.buttons.contains(answer.button))
                qFatal("message seam: pressed a button the box does not show: %s",
                       qPrintable(request.text));
            return answer.button;
        }
        if (escapeAnswer(request) != DialogButton::None)
            return escapeAnswer(request);
    }
    return defaultAnswer(request);
}

QString captionFor(DialogType type)
{
    switch (type) {
    case DialogType::Warning:
        return QStringLiteral("Avertissement");
    case DialogType::Error:
        return QStringLiteral("Erreur");
    case DialogType::Information:
        return QStringLiteral("Informations");
    case DialogType::Confirmation:
        return QStringLiteral("Confirmer");
    case DialogType::Custom:
        break;
    }
    return QCoreApplication::applicationName();
}

QMessageBox::Icon iconFor(DialogType type)
{
    switch (type) {
    case DialogType::Warning:
        return QMessageBox::Warning;
    case DialogType::Error:
        return QMessageBox::Critical;
    case DialogType::Information:
        return QMessageBox::Information;
    case DialogType::Confirmation:
        return QMessageBox::Question;
    case DialogType::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

QString buttonText(DialogButton button)
{
    switch (button) {
    case DialogButton::OK:
        return QStringLiteral("OK");
    case DialogButton::Cancel:
        return QStringLiteral("Annuler");
    case DialogButton::Close:
        return QStringLiteral("Fermer");
    case DialogButton::Yes:
        return QStringLiteral("Oui");
    case DialogButton::No:
        return QStringLiteral("Non");
    case DialogButton::None:
        break;
    }
    return {};
}

// Centres itself on its screen once its final size is known, and gives the
// default button the focus, as the box opens.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (QScreen* shownOn = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(shownOn->availableGeometry().center());
            move(frame.topLeft());
        }
        if (defaultButton())
            defaultButton()->setFocus();
    }
};

// The window a box belongs to. A box raised while another program is active
// (files dropped from a file manager) still belongs to the program's window:
// the window manager keeps an owned box above its owner, even an owner kept
// above all other windows, which an unowned box would fall behind.
QWidget* ownerOfBox()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowType() == Qt::Window && window->isVisible())
            return window;
    return nullptr;
}

// A box asks for the mouse: over it the arrow, also while the program is
// busy (a copy between two boxes); the busy cursor comes back after it.
class ArrowOverTheBox {
public:
    ArrowOverTheBox() : m_busy(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowOverTheBox()
    {
        if (m_busy)
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowOverTheBox(const ArrowOverTheBox&) = delete;
    ArrowOverTheBox& operator=(const ArrowOverTheBox&) = delete;

private:
    bool m_busy;
};

// How long the window manager may take to remove a box's frame from the screen.
constexpr int kFrameRemovalWait = 250; // ms

// Quits the loop once every watched window has been asked to paint again.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QList<QWindow*> windows, QEventLoop& loop)
        : m_windows(std::move(windows)), m_loop(loop)
    {
        for (QWindow* window : m_windows)
            window->installEventFilter(this);
    }
    bool waiting() const { return !m_windows.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose &&
            m_windows.removeOne(qobject_cast<QWindow*>(watched)) && m_windows.isEmpty())
            m_loop.quit();
        return false;
    }

private:
    QList<QWindow*> m_windows;
    QEventLoop& m_loop;
};

// Once answered, a box leaves the screen before the caller goes on, which may
// read no events for a while (a long copy): else its picture stays where it
// stood. The windows it covered paint again; input waits for later. Under X
// the window manager takes the box's frame away in its own time, and the
// server then asks the windows beneath to paint: that is waited for, briefly.
void repaintWhatTheBoxCovered(const QRect& covered)
{
    QList<QWindow*> beneath;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible() && window->frameGeometry().intersects(covered))
                beneath.append(window);
    QEventLoop loop;
    const ExposeWatch watch(beneath, loop);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!watch.waiting())
        return;
    QTimer::singleShot(kFrameRemovalWait, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

DialogButton showForReal(const MessageRequest& request)
{
    const ArrowOverTheBox arrow;
    QString text = request.text;
    text.replace(lineBreak(), QStringLiteral("\n"));
    CentredMessageBox box(iconFor(request.type), request.caption, text, QMessageBox::NoButton,
                          ownerOfBox());
    box.setTextFormat(Qt::PlainText);
    QList<QPair<QPushButton*, DialogButton>> pushButtons;
    for (DialogButton button : request.buttons) {
        // One role for all keeps the buttons in the requested order, left to
        // right, whatever order the desktop's button layout gives the roles.
        QPushButton* push = box.addButton(buttonText(button), QMessageBox::AcceptRole);
        pushButtons.append({push, button});
        if (button == defaultAnswer(request))
            box.setDefaultButton(push);
        if (button == escapeAnswer(request))
            box.setEscapeButton(push);
    }
    box.exec();
    box.hide();
    repaintWhatTheBoxCovered(box.frameGeometry());
    for (const auto& [push, button] : pushButtons)
        if (box.clickedButton() == push)
            return button;
    return escapeAnswer(request);
}

} // namespace

MessageRequest messageDialog(DialogType type, const QString& text, QList<DialogButton> buttons)
{
    MessageRequest request;
    request.type = type;
    request.caption = captionFor(type);
    request.text = text;
    request.defaultButton = DialogButton::OK;
    request.escapeButton =
        buttons.contains(DialogButton::Cancel) ? DialogButton::Cancel : DialogButton::OK;
    request.buttons = std::move(buttons);
    return request;
}

void showPlainMessage(const QString& text)
{
    showMessage(messageDialog(DialogType::Custom, text, {DialogButton::OK}));
}

DialogButton showMessage(const MessageRequest& request)
{
    if (seam().enabled)
        return answerFromSeam(request);
    return showForReal(request);
}

namespace messageSeam {

void enable()
{
    seam().enabled = true;
}
void disable()
{
    seam().enabled = false;
}
bool enabled()
{
    return seam().enabled;
}
void pressNext(DialogButton button)
{
    seam().answers.append({Gesture::Press, button});
}
void escapeNext()
{
    seam().answers.append({Gesture::Escape, DialogButton::None});
}
void closeNext()
{
    seam().answers.append({Gesture::CloseButton, DialogButton::None});
}
const QList<MessageRequest>& shown()
{
    return seam().shown;
}
void clear()
{
    seam().answers.clear();
    seam().shown.clear();
    seam().watcher = nullptr;
}

void watch(std::function<void(const MessageRequest&)> watcher)
{
    seam().watcher = std::move(watcher);
}

} // namespace messageSeam
} // namespace platform
