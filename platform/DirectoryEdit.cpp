/*
 * A folder-path field: a line edit beside a browse button, filled by typing, through the folder
 * dialog, or by dropping a local file or folder. The outer widget takes the drags, judging each by
 * the first local path among its URLs. It passes its focus, accessible name and tooltip on to the
 * inner edit.
 */
#include "platform/DirectoryEdit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

namespace platform {
namespace {

// The first URL that names a local file wins and later ones are ignored; empty when the data is
// null, has no URLs or has none that is local, which the drag handlers take as refusal.
QString firstLocalPath(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace

DirectoryEdit::DirectoryEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this))
{
    m_edit->setObjectName(QStringLiteral("directoryText"));
    m_browse->setObjectName(QStringLiteral("browseButton"));
    m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_browse->setAccessibleName(QStringLiteral("Parcourir"));
    m_browse->setToolTip(QStringLiteral("Parcourir"));
    auto* layout = new QHBoxLayout(this);
    // No margins or spacing, so the edit and the button fill the widget's cell as one field.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    // Focus given to the widget goes to the edit field, where the typing happens.
    setFocusProxy(m_edit);
    setAcceptDrops(true);
    // The edit field would otherwise take a dropped path as text of its own.
    m_edit->setAcceptDrops(false);
    connect(m_browse, &QToolButton::clicked, this, &DirectoryEdit::browse);
}

QString DirectoryEdit::text() const { return m_edit->text(); }

void DirectoryEdit::setText(const QString& text) { m_edit->setText(text); }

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
    // Only a drag carrying a local path is offered the drop.
    if (!firstLocalPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DirectoryEdit::dragMoveEvent(QDragMoveEvent* event)
{
    // The same test as on entering, kept for every move over the widget.
    if (!firstLocalPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DirectoryEdit::dropEvent(QDropEvent* event)
{
    const QString path = firstLocalPath(event->mimeData());
    // A drop with no local path changes nothing and is left unaccepted.
    if (path.isEmpty())
        return;
    setText(path);
    event->acceptProposedAction();
}

void DirectoryEdit::browse()
{
    // The dialog opens at the current text; a cancel returns an empty string and the text stays as
    // it was.
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), text());
    if (!chosen.isEmpty())
        setText(chosen);
}

} // namespace platform
