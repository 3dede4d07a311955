#pragma once

#include <gtest/gtest.h>

// For tests of the message boxes themselves: the seam starts empty, and a
// test that turned it off to see the real box leaves it on again.
class MessageSeamAtRest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
