#include "platform/widgets/FileDrag.h"

#include "platform/files/FileNameText.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace platform {
namespace {

// A file: URL names a file of this machine when it names no host, or this one.
bool namesThisMachine(const QUrl& url)
{
    const QString host = url.host();
    return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

QString withoutTrailingDelimiter(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QStringList localPathsOf(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile() || !namesThisMachine(url))
            continue;
        // A name is bytes: decoded as the listing decodes them, a name that is
        // not UTF-8 keeps its own text and never becomes a look-alike's.
        const QByteArray bytes =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!bytes.isEmpty() && !bytes.contains('\0'))
            paths.append(withoutTrailingDelimiter(decodeFileName(bytes.constData())));
    }
    return paths;
}

bool acceptAsCopy(QDropEvent* event)
{
    if (!event->possibleActions().testFlag(Qt::CopyAction))
        return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace platform
