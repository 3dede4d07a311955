#include "platform/runtime/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {
namespace {

// The kinds of entry that the folder dialog's type column names, which Qt's
// French catalogue leaves in English ("Folder").
class FrenchFileKinds : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        static const QHash<QString, QString> names{
            {QStringLiteral("Folder"), QStringLiteral("Dossier")},
            {QStringLiteral("Drive"), QStringLiteral("Lecteur")},
            {QStringLiteral("Shortcut"), QStringLiteral("Raccourci")},
            {QStringLiteral("Unknown"), QStringLiteral("Inconnu")}};
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        return names.value(QString::fromUtf8(sourceText));
    }

    bool isEmpty() const override { return false; }
};

} // namespace

void installToolkitTranslations(QCoreApplication& application)
{
    // Installed first, so Qt's own catalogue, asked before it, wins wherever
    // it has the text.
    if (QLocale().language() == QLocale::French)
        QCoreApplication::installTranslator(new FrenchFileKinds(&application));
    auto* catalogue = new QTranslator(&application);
    if (catalogue->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(catalogue);
    else
        delete catalogue;
}

} // namespace platform
