// Draws the window's images and its icon into res/, and the
// browse button's folder into platform/images/. Not part of the build: run it
// by hand after changing a picture (see tools/README.md), then commit the PNGs.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {

// Fixed RGB colours shared by every picture, so that the set of images stays uniform.
const QColor kBlue(0x1e, 0x6f, 0xd9);
const QColor kDarkBlue(0x12, 0x46, 0x8c);
const QColor kFolder(0xf2, 0xc1, 0x4e);
const QColor kFolderDark(0xc8, 0x93, 0x1e);
const QColor kRed(0xd9, 0x3a, 0x2b);
const QColor kGreen(0x2e, 0x9e, 0x4a);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kInk(0x4a, 0x55, 0x66);

// Round caps and joins keep short strokes and corners soft at 32 pixels. The width is 1.5 unless
// one is given.
QPen pen(const QColor& color, qreal width = 1.5)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a white page whose top-right corner is cut by 5 units. With lines, it adds blue rules
// every 3.5 units, starting 7 below the top and stopping 2 above the bottom, inset 3 units on each
// side.
void sheet(QPainter& p, const QRectF& r, bool lines = true)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kPaper);
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    if (lines) {
        p.setPen(pen(QColor(0xa9, 0xbf, 0xdf), 1.2));
        for (qreal y = r.top() + 7; y < r.bottom() - 2; y += 3.5)
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

// Draws the folder in two layers: first a back one shade darker, with a tab sloping down between
// 38% and 48% of the width; then the front face, starting 6 below the top. The front is drawn last
// so that it covers the lower part of the back.
void folder(QPainter& p, const QRectF& r, const QColor& face = kFolder,
            const QColor& edge = kFolderDark)
{
    p.setPen(pen(edge, 1.2));
    p.setBrush(face.darker(110));
    QPainterPath back;
    back.moveTo(r.left(), r.top() + 3);
    back.lineTo(r.left(), r.top());
    back.lineTo(r.left() + r.width() * 0.38, r.top());
    back.lineTo(r.left() + r.width() * 0.48, r.top() + 3);
    back.lineTo(r.right(), r.top() + 3);
    back.lineTo(r.right(), r.bottom());
    back.lineTo(r.left(), r.bottom());
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(r.left(), r.top() + 6, r.width(), r.height() - 6), 1.5, 1.5);
}

// Full width at the top, narrowing from 55% of the height into a stem 20% of the width wide. The
// stem's left side stops 12% short of the bottom, which slants its end.
void funnel(QPainter& p, const QRectF& r, const QColor& color)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.center().x() + r.width() * 0.1, r.top() + r.height() * 0.55);
    path.lineTo(r.center().x() + r.width() * 0.1, r.bottom());
    path.lineTo(r.center().x() - r.width() * 0.1, r.bottom() - r.height() * 0.12);
    path.lineTo(r.center().x() - r.width() * 0.1, r.top() + r.height() * 0.55);
    path.closeSubpath();
    p.setPen(pen(color.darker(140), 1.2));
    p.setBrush(color);
    p.drawPath(path);
}

// The head is a circle of radius 0.32×size. The shoulders are two quadratic curves that rise from
// 1.1×size below the head's centre to 0.4×size below it and meet under the head.
void person(QPainter& p, const QPointF& head, qreal size, const QColor& color)
{
    p.setPen(pen(color.darker(140), 1));
    p.setBrush(color);
    p.drawEllipse(head, size * 0.32, size * 0.32);
    QPainterPath body;
    body.moveTo(head.x() - size * 0.55, head.y() + size * 1.1);
    body.quadTo(head.x() - size * 0.55, head.y() + size * 0.4, head.x(), head.y() + size * 0.4);
    body.quadTo(head.x() + size * 0.55, head.y() + size * 0.4, head.x() + size * 0.55,
                head.y() + size * 1.1);
    body.closeSubpath();
    p.drawPath(body);
}

// Draws a filled triangle pointing along the given angle: 0 points right and 90 points down in
// these y-down coordinates. The back sits size units behind the tip, with half-base 0.6×size
// across it. Example: tip 30,16, angle 0, size 7 gives corners 30,16, 23,20.2 and 23,11.8.
void arrowHead(QPainter& p, const QPointF& tip, qreal angleDegrees, qreal size, const QColor& color)
{
    const qreal a = qDegreesToRadians(angleDegrees);
    const QPointF back(tip.x() - size * std::cos(a), tip.y() - size * std::sin(a));
    const QPointF side(-std::sin(a) * size * 0.6, std::cos(a) * size * 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF{tip, back + side, back - side});
}

// Draws the text bold and centred in r. If DejaVu Sans is not installed, Qt's font matching
// substitutes another family, so the output can differ between machines.
void letter(QPainter& p, const QRectF& r, const QString& text, const QColor& color, int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

// The handle is drawn first, thick and darker, starting on the diagonal at 0.75×radius. The lens
// drawn after it covers the handle's inner end; the lens is pale blue with alpha 220.
void magnifier(QPainter& p, const QPointF& centre, qreal radius, const QColor& color)
{
    p.setPen(pen(color.darker(130), radius * 0.55));
    const QPointF handle = centre + QPointF(radius * 0.75, radius * 0.75);
    p.drawLine(handle, handle + QPointF(radius * 0.9, radius * 0.9));
    p.setPen(pen(color, radius * 0.3));
    p.setBrush(QColor(0xe5, 0xef, 0xfb, 220));
    p.drawEllipse(centre, radius, radius);
}

using Drawing = std::function<void(QPainter&)>;

// main saves entry i as images/NN.png with two digits, so the order here fixes the file names:
// inserting a picture renumbers every one after it. The list is static, so it is built once even
// though main calls images() on every pass.
const std::vector<Drawing>& images()
{
    static const std::vector<Drawing> all = {
        // 0 quit: a door with an arrow leaving it.
        [](QPainter& p) {
            p.setPen(pen(kInk, 1.2));
            p.setBrush(QColor(0xb8, 0x7a, 0x48));
            p.drawRect(QRectF(5, 4, 14, 24));
            p.setBrush(QColor(0x8a, 0x55, 0x2c));
            QPolygonF leaf{{5, 4}, {13, 7}, {13, 30}, {5, 28}};
            p.drawPolygon(leaf);
            p.setPen(pen(kRed, 3));
            p.drawLine(QPointF(16, 16), QPointF(25, 16));
            arrowHead(p, QPointF(30, 16), 0, 7, kRed);
        },
        // 1 copy: two sheets, one over the other.
        [](QPainter& p) {
            sheet(p, QRectF(4, 3, 16, 20));
            sheet(p, QRectF(12, 9, 16, 20));
            p.setPen(pen(kBlue, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(12, 9, 16, 20));
        },
        // 2 folder.
        [](QPainter& p) { folder(p, QRectF(3, 6, 26, 21)); },
        // 3 refresh: two arrows turning round.
        [](QPainter& p) {
            p.setPen(pen(kGreen, 3.2));
            p.setBrush(Qt::NoBrush);
            const QRectF ring(6, 6, 20, 20);
            // drawArc takes angles in sixteenths of a degree. Two 150-degree arcs starting at 30
            // and 210 leave two 30-degree gaps, where the arrow heads sit.
            p.drawArc(ring, 30 * 16, 150 * 16);
            p.drawArc(ring, 210 * 16, 150 * 16);
            arrowHead(p, QPointF(6.5, 20), 95, 7, kGreen);
            arrowHead(p, QPointF(25.5, 12), -85, 7, kGreen);
        },
        // 4 open: an open folder with an arrow going in.
        [](QPainter& p) {
            folder(p, QRectF(3, 8, 24, 19));
            p.setPen(pen(kFolderDark, 1.2));
            p.setBrush(kFolder.lighter(115));
            p.drawPolygon(QPolygonF{{7, 17}, {30, 17}, {26, 27}, {3, 27}});
            p.setPen(pen(kBlue, 3));
            p.drawLine(QPointF(18, 3), QPointF(18, 10));
            // The head points down with its tip at 16, so its back lands at 9 and overlaps the
            // shaft, which ends at 10.
            arrowHead(p, QPointF(18, 16), 90, 7, kBlue);
        },
        // 5 delete: a waste bin with a red cross.
        [](QPainter& p) {
            p.setPen(pen(kInk, 1.2));
            p.setBrush(QColor(0xdd, 0xe3, 0xea));
            p.drawPolygon(QPolygonF{{8, 9}, {24, 9}, {22, 29}, {10, 29}});
            p.drawRect(QRectF(6, 6, 20, 3));
            p.drawRect(QRectF(13, 3, 6, 3));
            p.setPen(pen(kRed, 3));
            p.drawLine(QPointF(11.5, 13), QPointF(20.5, 25));
            p.drawLine(QPointF(20.5, 13), QPointF(11.5, 25));
        },
        // 6 save: a disk.
        [](QPainter& p) {
            p.setPen(pen(kDarkBlue, 1.2));
            p.setBrush(kBlue);
            QPainterPath body;
            body.moveTo(4, 4);
            body.lineTo(24, 4);
            body.lineTo(28, 8);
            body.lineTo(28, 28);
            body.lineTo(4, 28);
            body.closeSubpath();
            p.drawPath(body);
            p.setBrush(kPaper);
            p.drawRect(QRectF(8, 4, 14, 9));
            p.setBrush(kDarkBlue);
            p.drawRect(QRectF(17, 5.5, 3, 6));
            p.setBrush(QColor(0xe5, 0xef, 0xfb));
            p.drawRect(QRectF(8, 17, 16, 11));
        },
        // 7 same last name: a funnel over a name card.
        [](QPainter& p) {
            p.setPen(pen(kInk, 1.2));
            p.setBrush(kPaper);
            p.drawRoundedRect(QRectF(2, 14, 20, 15), 2, 2);
            letter(p, QRectF(2, 14, 20, 15), QStringLiteral("N"), kBlue, 12);
            funnel(p, QRectF(16, 3, 14, 16), kBlue);
        },
        // 8 search: a magnifying glass.
        [](QPainter& p) { magnifier(p, QPointF(13, 13), 8, kBlue); },
        // 9 clipboard: a board with a sheet and a clip.
        [](QPainter& p) {
            p.setPen(pen(QColor(0x7a, 0x4f, 0x24), 1.2));
            p.setBrush(QColor(0xb8, 0x7a, 0x48));
            p.drawRoundedRect(QRectF(5, 5, 22, 25), 2, 2);
            sheet(p, QRectF(8, 8, 16, 19));
            p.setPen(pen(kInk, 1.2));
            p.setBrush(QColor(0xb0, 0xb8, 0xc4));
            p.drawRoundedRect(QRectF(11, 2, 10, 6), 1.5, 1.5);
        },
        // 10 help: a question mark in a blue disc.
        [](QPainter& p) {
            p.setPen(pen(kDarkBlue, 1.2));
            p.setBrush(kBlue);
            p.drawEllipse(QRectF(3, 3, 26, 26));
            letter(p, QRectF(3, 3, 26, 26), QStringLiteral("?"), kPaper, 19);
        },
        // 11 same last and first name: a funnel over two people.
        [](QPainter& p) {
            person(p, QPointF(7, 14), 10, QColor(0x8a, 0xb4, 0xea));
            person(p, QPointF(14, 17), 11, kBlue);
            funnel(p, QRectF(17, 2, 13, 15), kGreen);
        },
        // 12 revisions: a sheet with a pencil.
        [](QPainter& p) {
            sheet(p, QRectF(4, 3, 19, 26));
            // save and restore confine the translate and rotate to the pencil. In the turned frame
            // the body spans -12..4, the point 4..9 and the red end -15..-12.
            p.save();
            p.translate(22, 18);
            p.rotate(45);
            p.setPen(pen(kInk, 1));
            p.setBrush(QColor(0xf2, 0xc1, 0x4e));
            p.drawRect(QRectF(-2.5, -12, 5, 16));
            p.setBrush(QColor(0xf0, 0xd9, 0xb5));
            p.drawPolygon(QPolygonF{{-2.5, 4}, {2.5, 4}, {0, 9}});
            p.setBrush(kRed);
            p.drawRect(QRectF(-2.5, -15, 5, 3));
            p.restore();
        },
        // 13 log: a bound journal with lines.
        [](QPainter& p) {
            p.setPen(pen(kDarkBlue, 1.2));
            p.setBrush(kDarkBlue);
            p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(9, 5, 16, 22));
            p.setPen(pen(kBlue, 1.2));
            for (qreal y = 10; y < 26; y += 4)
                p.drawLine(QPointF(12, y), QPointF(23, y));
            p.setPen(pen(kPaper, 1.5));
            // White marks every 5 units across the spine.
            for (qreal y = 7; y < 28; y += 5)
                p.drawLine(QPointF(5, y), QPointF(8, y));
        },
        // 14 options: a gear.
        [](QPainter& p) {
            QPainterPath gear;
            const QPointF c(16, 16);
            const int teeth = 8;
            for (int i = 0; i < teeth * 2; ++i) {
                // The gear has 16 sectors of 22.5 degrees each: even sectors at radius 13.5 are
                // teeth and odd ones at 10 are gaps. Each sector adds its two edge points, so the
                // lineTo from one sector to the next forms a tooth's radial flank.
                const qreal a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
                const qreal r = (i % 2 == 0) ? 13.5 : 10;
                const QPointF p0 = c + QPointF(r * std::cos(a0), r * std::sin(a0));
                const QPointF p1 = c + QPointF(r * std::cos(a1), r * std::sin(a1));
                if (i == 0)
                    gear.moveTo(p0);
                else
                    gear.lineTo(p0);
                gear.lineTo(p1);
            }
            gear.closeSubpath();
            // A QPainterPath fills with the odd-even rule by default, so this inner circle becomes
            // a hole.
            gear.addEllipse(c, 4.5, 4.5);
            p.setPen(pen(QColor(0x4a, 0x55, 0x66), 1.2));
            p.setBrush(QColor(0x8c, 0x99, 0xab));
            p.drawPath(gear);
        },
        // 15 filter: a funnel.
        [](QPainter& p) { funnel(p, QRectF(4, 4, 24, 25), kBlue); },
    };
    return all;
}

// The window's icon: a patient folder under a magnifying glass.
void drawIcon(QPainter& p)
{
    folder(p, QRectF(2, 4, 26, 22), kFolder, kFolderDark);
    magnifier(p, QPointF(19, 19), 6.5, kBlue);
}

// The data-folder box's browse button: an open folder, its flap tilted forward.
void drawOpenFolder(QPainter& p)
{
    folder(p, QRectF(2, 5, 26, 22), kFolder, kFolderDark);
    p.setPen(pen(kFolderDark, 1.6));
    p.setBrush(kFolder.lighter(108));
    // The flap is shifted to the right at its top edge (7..31) against its bottom edge (2..26),
    // which makes it look tilted forward over the folder's front.
    p.drawPolygon(QPolygonF{{7, 13}, {31, 13}, {26, 27}, {2, 27}});
}

// Every picture is designed on a 32-unit grid. The scale maps that grid to the requested size, so
// at 16 every coordinate and pen width is halved. The transparent fill keeps undrawn pixels clear.
QImage render(const Drawing& draw, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    return image;
}

} // namespace

// The optional argv[1] and argv[2] replace the two output folders; the defaults are relative to
// the working directory. The program returns 1 at the first failed save, and files already written
// stay.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QString res = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("res");
    const QString platformImages =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("platform/images");
    // mkpath also creates missing parents and succeeds when the folder already exists. Its result
    // is not checked, so a failure shows up as a failed save.
    QDir().mkpath(res + QStringLiteral("/images"));
    for (int i = 0; i < int(images().size()); ++i)
        if (!render(images()[i], 32)
                 .save(QStringLiteral("%1/images/%2.png").arg(res).arg(i, 2, 10, QLatin1Char('0'))))
            return 1;
    QDir().mkpath(platformImages);
    if (!render(drawOpenFolder, 16).save(platformImages + QStringLiteral("/folder-open.png")))
        return 1;
    // The icon is written last, and the exit status is the result of its save.
    return render(drawIcon, 32).save(res + QStringLiteral("/brisolt.png")) ? 0 : 1;
}
