#include "platform/widgets/DirectoryEdit.h"

#include "platform/files/FileNameText.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Paths.h"
#include "platform/runtime/MessageBox.h"
#include "platform/widgets/FileDrag.h"
#include "platform/widgets/ResourceIcon.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <sys/stat.h>

namespace platform {

DirectoryEdit::DirectoryEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this))
{
    m_edit->setObjectName(QStringLiteral("directoryText"));
    m_browse->setObjectName(QStringLiteral("browseButton"));
    // A glyph of its own: the desktop's icon theme would be searched at
    // start-up, before the window can show.
    initPlatformResources();
    m_browse->setIcon(pngResourceIcon(QStringLiteral(":/platform/folder-open.png")));
    m_browse->setAccessibleName(QStringLiteral("Parcourir"));
    m_browse->setToolTip(QStringLiteral("Parcourir"));
    // The box is one stop of Tab, its edit field; the button is for the mouse.
    m_browse->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    setFocusProxy(m_edit);
    setAcceptDrops(true);
    // The edit field would otherwise take a dropped path as text of its own.
    m_edit->setAcceptDrops(false);
    connect(m_browse, &QToolButton::clicked, this, &DirectoryEdit::browse);
}

QString DirectoryEdit::text() const
{
    return m_edit->text();
}

void DirectoryEdit::setText(const QString& text)
{
    m_edit->setText(text);
}

bool DirectoryEdit::event(QEvent* event)
{
    // The edit field holds the focus, so a screen reader reads it: it takes
    // the box's name and hint once the layout has given them.
    if (event->type() == QEvent::Polish || event->type() == QEvent::ToolTipChange) {
        m_edit->setAccessibleName(accessibleName());
        m_edit->setAccessibleDescription(toolTip());
    }
    return QWidget::event(event);
}

void DirectoryEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localPathsOf(event->mimeData()).isEmpty())
        acceptAsCopy(event);
}

void DirectoryEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (!localPathsOf(event->mimeData()).isEmpty())
        acceptAsCopy(event);
}

void DirectoryEdit::dropEvent(QDropEvent* event)
{
    const QStringList paths = localPathsOf(event->mimeData());
    if (paths.isEmpty() || !acceptAsCopy(event))
        return;
    // The box names a folder: a dropped file gives the folder that holds it.
    const QString& first = paths.front();
    struct stat status;
    const bool isFolder =
        ::stat(fs::native(first).constData(), &status) == 0 && S_ISDIR(status.st_mode);
    const QString folder = isFolder ? first : extractFileDir(first);
    // A folder whose name cannot be spelt as text is refused as the list
    // refuses it, never taken for a folder whose name reads the same.
    if (hasUndecodableBytes(folder)) {
        showMessage(
            messageDialog(DialogType::Error, unreadableNameText(folder), {DialogButton::OK}));
        return;
    }
    setText(folder);
}

void DirectoryEdit::browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), text());
    if (!chosen.isEmpty())
        setText(chosen);
}

} // namespace platform
