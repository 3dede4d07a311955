/*
 * Applies a style sheet carried in the resources to the whole application, chosen by name.
 * findStyleSheet lists the .qss files under the style folder and matches their base names without
 * regard to case. trySetStyle opens the match, sets the Fusion base style and then the sheet. When
 * no sheet opens, it can report the name in an error box, and the current look stays.
 */
#include "platform/StyleManager.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>

namespace platform {
namespace {

const QString kStyleFolder = QStringLiteral(":/styles");
const QString kStyleSuffix = QStringLiteral(".qss");

QString findStyleSheet(const QString& name)
{
    const QStringList files = QDir(kStyleFolder).entryList({QLatin1Char('*') + kStyleSuffix}, QDir::Files);
    // The suffix is cut before comparing, so "dark" finds "Dark.qss".
    for (const QString& file : files)
        if (file.chopped(kStyleSuffix.size()).compare(name, Qt::CaseInsensitive) == 0)
            return kStyleFolder + QLatin1Char('/') + file;
    return QString();
}

void showStyleNotFound(const QString& name)
{
    MessageRequest request;
    request.type = DialogType::Error;
    request.caption = QStringLiteral("Erreur");
    request.text = QStringLiteral("Style '%1' non trouvé").arg(name);
    request.buttons = {DialogButton::Close};
    request.defaultButton = DialogButton::Close;
    request.escapeButton = DialogButton::Close;
    showMessage(request);
}

} // namespace

bool trySetStyle(const QString& name, bool showErrorDialog)
{
    QFile sheet(findStyleSheet(name));
    // No match gives an empty file name.
    if (sheet.fileName().isEmpty() || !sheet.open(QIODevice::ReadOnly)) {
        if (showErrorDialog)
            showStyleNotFound(name);
        return false;
    }
    // The sheet draws on top of a flat base style, the same on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The sheet's bytes are read as UTF-8.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

} // namespace platform
