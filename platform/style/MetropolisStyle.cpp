/*
 * Restyles a Qt application as a proxy over the Fusion style: flat one-pixel boxes in a fixed set
 * of colours for buttons, fields, item views, menus, tooltips, scroll bars and combo boxes, with
 * every other element left to Fusion. The palette polish sets text, highlight and tooltip colours,
 * and the widget polish gives message boxes a filled white window. The draw overrides take the
 * elements they restyle, often painting a fill and then handing a changed copy of the option to
 * the base for the text. subControlRect, pixelMetric and sizeFromContents give the geometry that
 * this drawing relies on: a scroll bar with no arrow buttons, a combo box with a narrow arrow
 * strip, and taller menu items.
 */
#include "platform/style/MetropolisStyle.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace platform {
namespace {

// Colours shared by every routine below; kAccent marks focus, pressing, selection and an active
// hover wherever they show.
const QColor kText(0x1b, 0x1b, 0x1b);
const QColor kAccent(0x1e, 0x6f, 0xd9);
const QColor kBorder(0x8a, 0xa9, 0xd6);
const QColor kHoverFill(0xe5, 0xef, 0xfb);
const QColor kFocusFill(0xf2, 0xf7, 0xfd);
const QColor kDisabledText(0x9a, 0x9a, 0x9a);
const QColor kDisabledBorder(0xc8, 0xc8, 0xc8);
const QColor kPaleLine(0xc8, 0xd6, 0xea);
const QColor kScrollGroove(0xee, 0xf2, 0xf8);
const QColor kScrollHandle(0xa9, 0xbf, 0xdf);
const QColor kTickedFill(0xcf, 0xe0, 0xf7);
const QColor kTipFill(0xff, 0xff, 0xe1);

// kScrollBarThickness and kScrollHandleMinimum are also returned from pixelMetric, so Qt's layout
// agrees with the handle geometry computed in subControlRect.
constexpr int kScrollBarThickness = 12;
constexpr int kScrollHandleMinimum = 24;
constexpr int kScrollHandleMargin = 2;
constexpr int kDropDownWidth = 18;
constexpr int kMenuSeparatorMargin = 6;

// hovered and focused both require the enabled state, so a disabled widget never takes a hover or
// focus colour even when Qt sets those flags.
bool enabled(const QStyleOption* option)
{
    return option->state & QStyle::State_Enabled;
}
bool hovered(const QStyleOption* option)
{
    return enabled(option) && (option->state & QStyle::State_MouseOver);
}
bool focused(const QStyleOption* option)
{
    return enabled(option) && (option->state & QStyle::State_HasFocus);
}

// A one-pixel outline inside rect, optionally rounded, over a fill.
void drawBox(QPainter* painter, const QRect& rect, const QColor& fill, const QColor& border,
             qreal radius = 0)
{
    // Saved and restored so that the hint, brush and pen set here never leak into the caller's
    // painter.
    painter->save();
    // Antialiasing only for rounded corners: straight lines on half-pixel centres stay sharp
    // without it.
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    // An invalid colour, such as a default QColor(), means no fill or no outline, so callers pass
    // QColor() to draw only a frame.
    painter->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter->setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
    // The half-pixel inset centres the one-pixel pen on the outer row of pixels: for a rect at 0,0
    // of 100 by 20, the lines run at 0.5 and 99.5, covering pixel columns 0 and 99.
    const QRectF inside = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (radius > 0)
        painter->drawRoundedRect(inside, radius, radius);
    else
        painter->drawRect(inside);
    painter->restore();
}

// The border of a field turns blue with the focus (and, for a combo box,
// under the mouse too).
QColor fieldBorder(const QStyleOption* option, bool hoverShows = false)
{
    // Disabled comes first, so a disabled field keeps kDisabledBorder whatever its focus or hover
    // flags say.
    if (!enabled(option))
        return kDisabledBorder;
    return focused(option) || (hoverShows && hovered(option)) ? kAccent : kBorder;
}

} // namespace

MetropolisStyle::MetropolisStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(styleName());
}

void MetropolisStyle::polish(QPalette& palette)
{
    // Fusion's palette is the starting point; only the roles listed below are overridden.
    QProxyStyle::polish(palette);
    // Active and Inactive take the same colours, so a window that loses focus keeps its text and
    // selection look.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, kText);
        palette.setColor(group, QPalette::Text, kText);
        palette.setColor(group, QPalette::ButtonText, kText);
        palette.setColor(group, QPalette::Highlight, kAccent);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, kDisabledText);
    // Set without a group, these three roles apply to every group, Disabled included.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::ToolTipBase, kTipFill);
    palette.setColor(QPalette::ToolTipText, kText);
}

void MetropolisStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // A message box gets a white window; the background is only painted with the Window role once
    // autoFillBackground is on.
    if (qobject_cast<QMessageBox*>(widget)) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, Qt::white);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}

void MetropolisStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    // The order of the checks sets the priority: disabled over pressed, pressed over focus, focus
    // over hover. A pressed button is filled with kAccent, and CE_PushButtonLabel turns its text
    // white to match.
    case PE_PanelButtonCommand: {
        QColor fill = Qt::white;
        QColor border = kBorder;
        if (!enabled(option))
            border = kDisabledBorder;
        else if (option->state & State_Sunken)
            fill = border = kAccent;
        else if (focused(option))
            fill = kFocusFill, border = kAccent;
        else if (hovered(option))
            fill = kHoverFill, border = kAccent;
        drawBox(painter, option->rect, fill, border, 2);
        return;
    }
    // A tool button stays flat when disabled or idle; only a pressed or checked one, or one under
    // the mouse, gets a box.
    case PE_PanelButtonTool:
        if (!enabled(option))
            return;
        if (option->state & (State_Sunken | State_On))
            drawBox(painter, option->rect, kAccent, kAccent, 2);
        else if (hovered(option))
            drawBox(painter, option->rect, kHoverFill, kBorder, 2);
        return;
    case PE_FrameFocusRect:
        // A list's current row is framed, in white inside a highlighted row:
        // in multiple selection it need not be highlighted, and the commands
        // act on it all the same.
        if (qobject_cast<const QAbstractItemView*>(widget)) {
            // A selected row is outlined one pixel inside its edges, so the white frame stands
            // within the highlight.
            if (option->state & State_Selected)
                drawBox(painter, option->rect.adjusted(1, 1, -1, -1), QColor(), Qt::white);
            else
                drawBox(painter, option->rect, QColor(), kAccent);
            return;
        }
        // Fields show the focus by their border, buttons by their fill.
        if (qobject_cast<const QPushButton*>(widget))
            return;
        break;
    case PE_PanelLineEdit: {
        // An option that is not a frame option is treated as frameless: the Base fill is drawn
        // with no outline.
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const bool framed = frame && frame->lineWidth > 0;
        drawBox(painter, option->rect, option->palette.color(QPalette::Base),
                framed ? fieldBorder(option) : QColor());
        return;
    }
    // Outline only, with no fill, over whatever panel was painted beneath it.
    case PE_FrameLineEdit:
        drawBox(painter, option->rect, QColor(), fieldBorder(option));
        return;
    // Panel and frame draw the same outlined white box; with PM_MenuPanelWidth at 1, the outline
    // fills exactly the menu's frame.
    case PE_PanelMenu:
    case PE_FrameMenu:
        drawBox(painter, option->rect, Qt::white, kAccent);
        return;
    case PE_PanelTipLabel:
        drawBox(painter, option->rect, kTipFill, kAccent);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MetropolisStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case CE_PushButtonLabel:
        // The palette is changed on a copy, leaving the caller's option untouched: white text over
        // the kAccent fill that a pressed button receives. An option that is not a button option
        // falls through to the base.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton label = *button;
            if (enabled(option) && (option->state & State_Sunken))
                label.palette.setColor(QPalette::ButtonText, Qt::white);
            QProxyStyle::drawControl(element, &label, painter, widget);
            return;
        }
        break;
    case CE_CheckBoxLabel:
        if (const auto* box = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton label = *box;
            // A check box shows its focus by the colour of its label.
            if (focused(option))
                label.palette.setColor(QPalette::WindowText, kAccent);
            QProxyStyle::drawControl(element, &label, painter, widget);
            return;
        }
        break;
    case CE_ShapedFrame:
        // Item views are framed like fields, taking the focus colour; the combo box's popup
        // container, picked out by its class name, is outlined in kAccent.
        if (qobject_cast<const QAbstractItemView*>(widget)) {
            drawBox(painter, option->rect, QColor(), fieldBorder(option));
            return;
        }
        if (widget && widget->inherits("QComboBoxPrivateContainer")) {
            drawBox(painter, option->rect, QColor(), kAccent);
            return;
        }
        break;
    case CE_MenuItem:
        drawMenuItem(option, painter, widget);
        return;
    // Margins and empty areas are painted white, so no base colour appears around the items that
    // drawMenuItem paints.
    case CE_MenuEmptyArea:
    case CE_MenuHMargin:
    case CE_MenuVMargin:
        painter->fillRect(option->rect, Qt::white);
        return;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MetropolisStyle::drawMenuItem(const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // An option that is not a menu item option is drawn wholly by the base.
    if (!item) {
        QProxyStyle::drawControl(CE_MenuItem, option, painter, widget);
        return;
    }
    // White goes under every item first, so the selection fill and the separator line always stand
    // on the same ground.
    painter->fillRect(option->rect, Qt::white);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // The separator is a one-pixel line at the vertical centre, inset kMenuSeparatorMargin at
        // each side; in the 7-pixel-tall item from sizeFromContents, a top of 0 gives a centre row
        // of 3.
        const int y = option->rect.center().y();
        painter->fillRect(QRect(option->rect.left() + kMenuSeparatorMargin, y,
                                option->rect.width() - 2 * kMenuSeparatorMargin, 1),
                          kPaleLine);
        return;
    }
    const bool selected = enabled(option) && (option->state & State_Selected);
    if (selected)
        painter->fillRect(option->rect, kAccent);
    // A ticked entry that shows an image has no check mark: its image is framed.
    if (item->checked && !item->icon.isNull()) {
        // The frame is the small icon size plus 4 square, centred in a column at least 21 wide:
        // for an icon size of 16, the side is 20 and the left offset is 4 + (21 - 20) / 2 = 4.
        // visualRect mirrors the frame for right-to-left layouts.
        const int side = pixelMetric(PM_SmallIconSize, option, widget) + 4;
        const int column = qMax(item->maxIconWidth, 21);
        const QRect cell(option->rect.left() + 4 + (column - side) / 2,
                         option->rect.center().y() - side / 2 + 1, side, side);
        drawBox(painter, visualRect(option->direction, option->rect, cell), kTickedFill, kAccent);
    }
    QStyleOptionMenuItem text = *item;
    // The entry's fill and the ticked image's frame are drawn above; the base
    // draws the image, the text and a check mark where no image stands.
    text.state &= ~State_Selected;
    // With an image, checked is cleared so the base draws no check mark over the framed image.
    if (!item->icon.isNull())
        text.checked = false;
    // An unticked entry shows its image alone, or nothing: no empty check box.
    if (!item->checked)
        text.checkType = QStyleOptionMenuItem::NotCheckable;
    // All three text roles are set together, so the label takes the same colour whichever role
    // draws it.
    text.palette.setColor(QPalette::Text, selected ? QColor(Qt::white) : kText);
    text.palette.setColor(QPalette::ButtonText, selected ? QColor(Qt::white) : kText);
    text.palette.setColor(QPalette::WindowText, selected ? QColor(Qt::white) : kText);
    if (!enabled(option))
        for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            text.palette.setColor(role, kDisabledText);
    // With the Window brush cleared, the base paints no background over the fill drawn above.
    text.palette.setBrush(QPalette::Window, Qt::NoBrush);
    QProxyStyle::drawControl(CE_MenuItem, &text, painter, widget);
}

void MetropolisStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const
{
    switch (control) {
    case CC_ScrollBar:
        // Scroll bars and combo boxes are painted entirely here; every other complex control goes
        // to Fusion.
        drawScrollBar(option, painter);
        return;
    case CC_ComboBox:
        drawComboBox(option, painter, widget);
        return;
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void MetropolisStyle::drawScrollBar(const QStyleOptionComplex* option, QPainter* painter) const
{
    // The groove fill covers the whole bar, and no arrows are drawn: subControlRect gives them no
    // room.
    painter->fillRect(option->rect, kScrollGroove);
    // The handle is inset on every side, so in a bar 12 pixels thick it is 8 pixels thick.
    const QRect handle = subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider)
                             .adjusted(kScrollHandleMargin, kScrollHandleMargin,
                                       -kScrollHandleMargin, -kScrollHandleMargin);
    // activeSubControls limits the accent to the handle itself being under the mouse or pressed,
    // not just anywhere on the bar.
    const bool onHandle = (option->activeSubControls & SC_ScrollBarSlider) &&
                          (option->state & (State_MouseOver | State_Sunken));
    // The inset can leave an invalid rect when the handle is 4 pixels long or less; a disabled bar
    // shows only its groove.
    if (enabled(option) && handle.isValid())
        painter->fillRect(handle, onHandle ? kAccent : kScrollHandle);
}

void MetropolisStyle::drawComboBox(const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    // Passing true makes the combo box's border react to hover as well as focus.
    drawBox(painter, option->rect, option->palette.color(QPalette::Base),
            fieldBorder(option, true));
    const QRect arrowArea = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
    painter->fillRect(QRect(arrowArea.left(), arrowArea.top(), 1, arrowArea.height()), kPaleLine);
    // Dropping the separator column moves the centre half a pixel right; the arrow is a downward
    // triangle 10 wide and 6 tall around it.
    const QPointF centre = QRectF(arrowArea).adjusted(1, 0, 0, 0).center();
    QPainterPath arrow;
    arrow.moveTo(centre + QPointF(-5, -3));
    arrow.lineTo(centre + QPointF(5, -3));
    arrow.lineTo(centre + QPointF(0, 3));
    arrow.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(arrow, enabled(option) ? kAccent : kDisabledBorder);
    painter->restore();
}

QRect MetropolisStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl subControl, const QWidget* widget) const
{
    const QRect& r = option->rect;
    if (control == CC_ComboBox) {
        switch (subControl) {
        // r.right() is the last pixel column, so for a width of 100 the arrow strip covers columns
        // 81 to 98, one pixel inside the border on the right, top and bottom.
        case SC_ComboBoxArrow:
            return visualRect(
                option->direction, r,
                QRect(r.right() - kDropDownWidth, r.top() + 1, kDropDownWidth, r.height() - 2));
        case SC_ComboBoxEditField:
            // For a width of 100, the edit field runs 72 pixels from column 5 and stops before the
            // arrow strip.
            return visualRect(
                option->direction, r,
                QRect(r.left() + 5, r.top() + 2, r.width() - 10 - kDropDownWidth, r.height() - 4));
        case SC_ComboBoxFrame:
            return r;
        default:
            break;
        }
    }
    if (control == CC_ScrollBar) {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            return QProxyStyle::subControlRect(control, option, subControl, widget);
        // No arrow buttons: the groove is the whole bar.
        const bool horizontal = bar->orientation == Qt::Horizontal;
        const int length = horizontal ? r.width() : r.height();
        const int range = bar->maximum - bar->minimum;
        int handleLength = length;
        if (range > 0) {
            const qint64 proportional =
                qint64(length) * bar->pageStep / (qint64(range) + bar->pageStep);
            handleLength = int(
                qBound(qint64(qMin(kScrollHandleMinimum, length)), proportional, qint64(length)));
        }
        // The handle's start is placed within the free length: 200 - 24 = 176 in that example,
        // mirrored when upsideDown is set.
        const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                  length - handleLength, bar->upsideDown);
        auto along = [&](int from, int size) {
            return horizontal ? QRect(r.left() + from, r.top(), size, r.height())
                              : QRect(r.left(), r.top() + from, r.width(), size);
        };
        // The sub and add pages are the parts of the groove before and after the handle; any other
        // part, the arrow buttons among them, gets an empty rect.
        switch (subControl) {
        case SC_ScrollBarGroove:
            return r;
        case SC_ScrollBarSlider:
            return visualRect(option->direction, r, along(start, handleLength));
        case SC_ScrollBarSubPage:
            return visualRect(option->direction, r, along(0, start));
        case SC_ScrollBarAddPage:
            return visualRect(option->direction, r,
                              along(start + handleLength, length - start - handleLength));
        default:
            return QRect();
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect MetropolisStyle::subElementRect(SubElement element, const QStyleOption* option,
                                      const QWidget* widget) const
{
    const QRect base = QProxyStyle::subElementRect(element, option, widget);
    // Only a framed line edit gets 2 extra pixels of padding on each side, so its text clears the
    // one-pixel border.
    if (element == SE_LineEditContents && qobject_cast<const QLineEdit*>(widget) &&
        static_cast<const QLineEdit*>(widget)->hasFrame())
        return base.adjusted(2, 0, -2, 0);
    return base;
}

int MetropolisStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kScrollBarThickness;
    case PM_ScrollBarSliderMin:
        return kScrollHandleMinimum;
    case PM_CheckBoxLabelSpacing:
        return 4;
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuVMargin:
        return 2;
    case PM_MenuHMargin:
        return 0;
    // With no press shift, the label of a pressed button stays in place over its kAccent fill.
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize MetropolisStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                        const QSize& size, const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Separators are 7 pixels tall; every other item grows 2 pixels above and below and 16 to the
    // right.
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item && item->menuItemType == QStyleOptionMenuItem::Separator)
            result.setHeight(7);
        else
            result = result.grownBy(QMargins(0, 2, 16, 2));
    }
    return result;
}

int MetropolisStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    // The drop-down list opens below the box, as a list, not as a menu over it.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace platform
