/*
 * Builds the data a file manager drags and plays one drag over a widget by sending enter, move and
 * drop events in turn, then reports what the widget accepted and the action it chose.
 */
#include "FileDropping.h"

#include <QApplication>
#include <QDropEvent>
#include <QUrl>
#include <QWidget>

std::unique_ptr<QMimeData> filesDrag(const QStringList& paths)
{
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime->setUrls(urls);
    // The paths also go in as plain text, one per line, so a widget that takes text is exercised
    // as well.
    mime->setText(paths.join(QLatin1Char('\n')));
    return mime;
}

DragOutcome dragAndDrop(QWidget* widget, const QMimeData& mime, Qt::DropActions offered)
{
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // A widget that refuses the enter never sees move or drop, and the outcome keeps all its
    // defaults.
    if (!enter.isAccepted())
        return {};
    QDragMoveEvent move(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(QPointF(at), offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    // Runs the queued calls the drop posted, so their effects are there when the caller checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return {true, drop.isAccepted(), drop.dropAction()};
}
