#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QToolButton;

namespace platform {

// A static panel with a coloured caption bar on top and, optionally, a close
// button on the bar. The panel's own layout holds its content below the bar.
class CaptionPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor captionColor READ captionColor WRITE setCaptionColor)
    Q_PROPERTY(QColor captionTextColor READ captionTextColor WRITE setCaptionTextColor)
    Q_PROPERTY(bool closeButton READ hasCloseButton WRITE setCloseButton)

public:
    explicit CaptionPanel(QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    QColor captionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor& color);
    QColor captionTextColor() const { return m_captionTextColor; }
    void setCaptionTextColor(const QColor& color);
    bool hasCloseButton() const;
    void setCloseButton(bool shown);

signals:
    // The close button on the caption bar was pressed.
    void buttonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyCaptionColors();

    QWidget* m_bar;
    QLabel* m_captionLabel;
    QToolButton* m_closeButton;
    QColor m_captionColor;
    QColor m_captionTextColor;
};

} // namespace platform
