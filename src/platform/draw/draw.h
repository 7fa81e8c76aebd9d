#pragma once
// Drawing as a small set of primitives, in screen pixels with y pointing down.
// The SDL renderer implements Painter; everything the game shows is built from these calls.

#include <span>
#include <string_view>
#include <vector>

#include "platform/draw/math.h"

namespace ka {

struct Vertex {
  Vec2 pos;  ///< screen pixels, y down
  Color color;
};

enum class TextAlign { Left, Center, Right };

/// The game's two typefaces: one made to read at small sizes, and a display face for titles and
/// big captions.
enum class Face { Text, Display };

/// What a frame is drawn onto. Implemented by the SDL window, the offscreen screenshot surface,
/// and by tests that record what was drawn.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void clear(Color color) = 0;
  /// A list of triangles, three vertices each, colours blended across each triangle.
  virtual void triangles(std::span<const Vertex> vertices) = 0;
  /// One line of text. `at` is the left, centre or right end of the text's vertical middle.
  virtual void text(std::string_view utf8, Vec2 at, float pixelHeight, Color color, TextAlign align) = 0;
  /// Width and height in pixels that text() would cover.
  virtual Vec2 measureText(std::string_view utf8, float pixelHeight) = 0;
  /// The face of the text() and measureText() calls that follow (Text until set). A painter with
  /// one face ignores it.
  virtual void setFace(Face) {}
  /// One line of text centred on `at` and turned upside down, for a reader on the far side of the
  /// screen; a painter that cannot turn text draws it upright.
  virtual void textUpsideDown(std::string_view utf8, Vec2 at, float pixelHeight, Color color) {
    text(utf8, at, pixelHeight, color, TextAlign::Center);
  }
  /// Whether anything drawn within `r` (screen pixels) could show on what the painter draws onto.
  /// The shapes of paint:: ask before cutting themselves into triangles, so that what lies wholly
  /// off the picture (most of an arena's width, a panel waiting above the screen) costs nothing.
  /// A painter that cannot tell says yes.
  virtual bool mayShow(const Rect& r) const {
    (void)r;
    return true;
  }
};

/// Shapes made of triangles. Points are in screen pixels; polygons may be concave but must not
/// cross themselves, and either winding works.
namespace paint {
void polygon(Painter& p, std::span<const Vec2> points, Color color);
/// Vertical gradient across the polygon's own height: `top` at its highest point, `bottom` at its lowest.
void polygonGradient(Painter& p, std::span<const Vec2> points, Color top, Color bottom);
/// A closed outline of the given width, centred on the polygon's edges.
void outline(Painter& p, std::span<const Vec2> points, float width, Color color);
void polyline(Painter& p, std::span<const Vec2> points, float width, Color color);
void line(Painter& p, Vec2 a, Vec2 b, float width, Color color);
void circle(Painter& p, Vec2 center, float radius, Color color);
/// A disc lit from above: `inner` at the top-left highlight, `outer` at the rim.
void circleShaded(Painter& p, Vec2 center, float radius, Color inner, Color outer);
void ring(Painter& p, Vec2 center, float radius, float width, Color color);
void rect(Painter& p, Rect r, Color color);
void roundedRect(Painter& p, Rect r, float radius, Color color);
void roundedRectGradient(Painter& p, Rect r, float radius, Color top, Color bottom);
void roundedRectOutline(Painter& p, Rect r, float radius, float width, Color color);
/// Points of a rounded rectangle, clockwise on screen, for callers that transform them further.
std::vector<Vec2> roundedRectPoints(Rect r, float radius);
/// Points of a circle approximated closely enough for its on-screen size.
std::vector<Vec2> circlePoints(Vec2 center, float radius);
}  // namespace paint

}  // namespace ka
