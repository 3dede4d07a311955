// Loaded into the real program (LD_PRELOAD) by tests that start an installed
// executable: the offscreen platform has no window manager to ask a window to
// close, so this does it from inside. When a window is first shown it writes
// one line to standard output: "shown", the rows of the window's list once
// the first showing has run, the desktop entry the program names for itself
// and its application name (the class of its windows); a line read on standard input then closes
// every window as the user would, so the program saves and ends by itself.
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class WindowReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window && window->isWindow() && !m_reported) {
            m_reported = true;
            // Queued, so the window's own handling of its first showing runs first.
            QTimer::singleShot(0, this, [window] { report(window); });
        }
        return false;
    }

private:
    static void report(QWidget* window)
    {
        int rows = -1;
        if (auto* list = window->findChild<QAbstractItemView*>(QStringLiteral("ListBox1")))
            rows = list->model()->rowCount();
        std::printf("shown %d %s %s\n", rows, qPrintable(QGuiApplication::desktopFileName()),
                    qPrintable(QCoreApplication::applicationName()));
        std::fflush(stdout);
        auto* input = new QSocketNotifier(0, QSocketNotifier::Read, qApp);
        QObject::connect(input, &QSocketNotifier::activated, qApp, [input] {
            input->setEnabled(false);
            QApplication::closeAllWindows();
        });
    }

    bool m_reported = false;
};

void installReporter()
{
    qApp->installEventFilter(new WindowReporter(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installReporter)
