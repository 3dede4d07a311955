#include "platform/widgets/list/DragExec.h"

#include <QDrag>

namespace platform {
namespace {

dragSeam::Carrier& carrier()
{
    static dragSeam::Carrier standIn;
    return standIn;
}

} // namespace

Qt::DropAction execDrag(QDrag& drag, Qt::DropActions actions)
{
    if (carrier()) {
        const Qt::DropAction action = carrier()(drag);
        drag.deleteLater(); // as a drag the desktop carried is, once over
        return action;
    }
    return drag.exec(actions);
}

namespace dragSeam {
void setCarrier(Carrier standIn)
{
    carrier() = std::move(standIn);
}
void reset()
{
    carrier() = nullptr;
}
} // namespace dragSeam

} // namespace platform
