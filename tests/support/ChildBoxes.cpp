/*
 * Records the message boxes shown through the seam into a file as one UTF-8 text, boxes split by a
 * form feed, and reads them back in order.
 */
#include "ChildBoxes.h"

#include "platform/runtime/MessageBox.h"

#include <QFile>

namespace {
constexpr QChar kBetweenBoxes = u'\f';
}

void recordBoxes(const QString& file)
{
    QStringList texts;
    for (const platform::MessageRequest& box : platform::messageSeam::shown())
        texts.append(QString::number(int(box.type)) + ' ' + box.text);
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(texts.join(kBetweenBoxes).toUtf8());
}

QStringList recordedBoxes(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QString texts = QString::fromUtf8(in.readAll());
    // An empty file means no boxes were shown, so it gives an empty list rather than a list
    // holding one empty text.
    return texts.isEmpty() ? QStringList() : texts.split(kBetweenBoxes);
}
