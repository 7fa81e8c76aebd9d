#pragma once
// The two corners of the ring. Red stands on the left, blue on the right; in a one-player game the
// player holds blue and the computer red.

namespace ka {

enum class Side { Red, Blue };

constexpr Side other(Side s) { return s == Side::Red ? Side::Blue : Side::Red; }
/// +1 for red, -1 for blue: red's geometry faces +x, blue's is its mirror image.
constexpr float facing(Side s) { return s == Side::Red ? 1.0f : -1.0f; }

}  // namespace ka
