#include "platform/widgets/TrayBalloon.h"

#include <QTextBoundaryFinder>

namespace platform {
namespace {

// What a notification area's balloon title holds. A character is what the
// reader sees as one (a letter with its combining accents, a character
// beyond the BMP), so a cut never parts one.
constexpr int kTitleCharacters = 63;

struct SeamState {
    bool enabled = false;
    QList<Balloon> shown;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

QString titleShown(const QString& title)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title);
    for (int count = 1; characters.toNextBoundary() != -1; ++count) {
        if (count == kTitleCharacters)
            return title.left(characters.position());
    }
    return title;
}

} // namespace

void showBalloon(QSystemTrayIcon& icon, const Balloon& balloon)
{
    const Balloon cut{titleShown(balloon.title), balloon.text, balloon.style};
    if (seam().enabled)
        seam().shown.append(cut);
    icon.showMessage(cut.title, cut.text, cut.style);
}

namespace balloonSeam {

void enable()
{
    seam().enabled = true;
}
const QList<Balloon>& shown()
{
    return seam().shown;
}
void clear()
{
    seam().shown.clear();
}

} // namespace balloonSeam
} // namespace platform
