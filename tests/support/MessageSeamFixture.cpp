/*
 * Clears the seam before each test, and after it turns the seam back on and clears it again.
 */
#include "tests/support/MessageSeamFixture.h"

#include "platform/runtime/MessageBox.h"

void MessageSeamAtRest::SetUp()
{
    platform::messageSeam::clear();
}

void MessageSeamAtRest::TearDown()
{
    platform::messageSeam::enable();
    platform::messageSeam::clear();
}
