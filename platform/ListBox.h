#pragma once

#include <QListView>
#include <QStringList>

namespace platform {

class StringListModel;

// The result list: a view over a plain string model with uniform rows, so
// hundreds of thousands of rows fill and scroll quickly. Offers what the
// window needs of a list box: rows, a current row, an optional sorted mode
// (the user's locale, case ignored) and single or multiple selection.
// Changing the current row from code raises no click.
class ListBox : public QListView {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    int count() const;
    // The text of a row, for a command to act on. A row whose name is not
    // valid UTF-8 (see decodeFileName) raises EUnreadableName: its text,
    // spelt back, could name another entry. Rows show such names with U+FFFD.
    QString item(int row) const;
    // Every row's text as listed, stand-ins included: not for commands.
    QStringList items() const;
    void clear();
    void addItem(const QString& text);
    void setItems(QStringList rows);

    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);

    // The current row, -1 for none.
    int itemIndex() const;
    void setItemIndex(int row);

    bool multiSelect() const;
    void setMultiSelect(bool multi);

signals:
    // A click by the user: the mouse on a row, or the keyboard moving the current row.
    void click();
    // A double click anywhere on the list.
    void dblClick();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    StringListModel* m_model;
    bool m_sorted = false;
};

} // namespace platform
