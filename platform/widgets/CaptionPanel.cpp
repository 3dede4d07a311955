/*
 * Builds a framed panel whose top 25 pixels are a caption bar holding a label and a close button
 * that starts hidden. The bar is not in the panel's layout: the frame's top content margin keeps
 * the panel's content below it, and resizeEvent stretches the bar across the panel's width. Each
 * colour setter stores its colour and then re-applies the palette of both the bar and the label.
 */
#include "platform/widgets/CaptionPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace platform {
namespace {
// Height of the bar in pixels. It serves both as the panel's top content margin and as the bar's
// height on resize, so the content starts exactly where the bar ends.
constexpr int kBarHeight = 25;
}

CaptionPanel::CaptionPanel(QWidget* parent)
    : QFrame(parent), m_bar(new QWidget(this)), m_captionLabel(new QLabel(m_bar)),
      m_closeButton(new QToolButton(m_bar)), m_captionColor(palette().color(QPalette::Button)),
      m_captionTextColor(Qt::black)
{
    m_bar->setObjectName(QStringLiteral("captionBar"));
    m_bar->setAutoFillBackground(true);
    m_captionLabel->setObjectName(QStringLiteral("captionLabel"));
    // Captions carry search texts and names from the disk: never markup.
    m_captionLabel->setTextFormat(Qt::PlainText);
    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPixelSize(13);
    captionFont.setBold(true);
    m_captionLabel->setFont(captionFont);

    m_closeButton->setObjectName(QStringLiteral("captionCloseButton"));
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setAccessibleName(QStringLiteral("Fermer"));
    m_closeButton->setVisible(false);
    // A mouse-only button on the bar: Tab passes it by.
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &QToolButton::clicked, this, &CaptionPanel::buttonClicked);

    auto* barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(6, 0, 2, 0);
    barLayout->addWidget(m_captionLabel, 1);
    barLayout->addWidget(m_closeButton);

    // Without this margin, the panel's own layout would place its content underneath the bar.
    setContentsMargins(0, kBarHeight, 0, 0);
    applyCaptionColors();
}

QString CaptionPanel::caption() const
{
    return m_captionLabel->text();
}

void CaptionPanel::setCaption(const QString& caption)
{
    m_captionLabel->setText(caption);
    // The panel itself is announced by its caption.
    setAccessibleName(caption);
}

void CaptionPanel::setCaptionColor(const QColor& color)
{
    m_captionColor = color;
    applyCaptionColors();
}

void CaptionPanel::setCaptionTextColor(const QColor& color)
{
    m_captionTextColor = color;
    applyCaptionColors();
}

bool CaptionPanel::hasCloseButton() const
{
    // Uses isHidden rather than isVisible, so the setting is still reported while the panel itself
    // is not shown.
    return !m_closeButton->isHidden();
}

void CaptionPanel::setCloseButton(bool shown)
{
    m_closeButton->setVisible(shown);
}

void CaptionPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), kBarHeight);
}

void CaptionPanel::applyCaptionColors()
{
    QPalette barPalette = m_bar->palette();
    barPalette.setColor(QPalette::Window, m_captionColor);
    barPalette.setColor(QPalette::WindowText, m_captionTextColor);
    m_bar->setPalette(barPalette);
    // Colours go by palette, not by a style sheet of the bar's own: a style
    // sheet there would stop the panel's children inheriting the window's fonts.
    m_captionLabel->setPalette(barPalette);
}

} // namespace platform
