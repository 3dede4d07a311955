#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

namespace platform {

// Numbered images shared by the actions, menu entries and buttons of a window.
class ImageList : public QObject {
    Q_OBJECT

public:
    // Loads the PNG images resourcePattern.arg(i, 2, 10, '0') for i in [0, count).
    ImageList(const QString& resourcePattern, int count, QObject* parent = nullptr);

    int count() const { return int(m_images.size()); }
    // The image at index, or the null icon for -1 and indices out of range.
    QIcon image(int index) const;

private:
    QList<QIcon> m_images;
};

} // namespace platform
