#pragma once

#include <gtest/gtest.h>

#include <string>

// The window sizes the board's tests play in: upright and sideways.
struct Size {
    int Width;
    int Height;
};

inline std::string SizeName(const testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
}

#define INSTANTIATE_BOARD_SCREENS(Suite)                                                                               \
    INSTANTIATE_TEST_SUITE_P(Screens, Suite, testing::Values(Size{720, 1280}, Size{1280, 720}), SizeName)
