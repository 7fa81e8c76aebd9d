#pragma once
// The one frame step of the tests. Binary fractions hold it exactly, so sums of frames carry no
// rounding: 64 frames are one second on every clock, in the engine's doubles and the waits'
// floats alike, and "three real seconds later" falls on a frame boundary. A test that needs
// another step passes it explicitly.

namespace ka::test {

constexpr double kFrame = 1.0 / 64;
constexpr int kFramesPerSecond = 64;

}  // namespace ka::test
