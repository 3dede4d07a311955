#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

// A folder box: an edit field with a button that opens the folder dialog.
// Files dropped onto it set its text to the folder of the first dropped path
// (a dropped folder itself, a dropped file the folder that holds it); such drops
// stay here and never reach the window's own drop handling.
class DirectoryEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit DirectoryEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* browseButton() const { return m_browse; }

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void browse();

    QLineEdit* m_edit;
    QToolButton* m_browse;
};

} // namespace platform
