#pragma once

#include <Qt>

#include <functional>

class QDrag;

namespace platform {

// Runs a drag the program started until it is dropped or given up, as the
// desktop carries it, and gives the action the drop took.
Qt::DropAction execDrag(QDrag& drag, Qt::DropActions actions);

// Test seam: a platform without a desktop ends every drag at once. While a
// carrier is set, each drag is handed to it instead: it delivers the drag
// where it wants (or nowhere) and gives the action the drop took.
namespace dragSeam {
using Carrier = std::function<Qt::DropAction(QDrag&)>;
void setCarrier(Carrier carrier);
void reset();
} // namespace dragSeam

} // namespace platform
