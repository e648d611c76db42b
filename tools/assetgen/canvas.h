// A small vector toolkit for drawing sprites by code.
//
// A Shape is a signed distance function (negative inside, in pixels) plus a box that bounds
// it; filling one turns the distance into coverage with a smoothstep about one pixel wide, so
// every edge is anti-aliased without supersampling. A Paint gives the colour at a point
// (solid, linear or radial gradient). A Canvas keeps premultiplied RGBA and composites every
// fill "over" what is already there.
//
//   Canvas c(64, 64);
//   c.fill(circle({32, 32}, 28), radial({24, 22}, 40, white(), grey(0.8)));
//   c.fill(outline(circle({32, 32}, 28), 2), grey(0.6));
#pragma once
#include <functional>
#include <vector>

namespace ag {

constexpr double pi = 3.14159265358979323846;

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
double length(Vec v);
double dot(Vec a, Vec b);
Vec polar(double radius, double angle);  // angle in radians, 0 = +x, clockwise on screen

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};
Rgba rgb(int r, int g, int b, double alpha = 1);
Rgba grey(double v, double alpha = 1);
Rgba white(double alpha = 1);
Rgba mix(Rgba a, Rgba b, double t);

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shape {
    std::function<double(Vec)> distance;
    Box bounds;
};

// Primitives.
Shape circle(Vec centre, double radius);
Shape ellipse(Vec centre, Vec radii);
Shape ring(Vec centre, double radius, double thickness);
Shape rounded_rect(Vec centre, Vec half_size, double corner);
Shape capsule(Vec a, Vec b, double radius);  // a line with round ends
Shape polyline(std::vector<Vec> points, double radius);
Shape half_plane(Vec point, Vec outward);  // inside where (p - point)·outward < 0
Shape polygon(std::vector<Vec> points);    // any simple polygon, either winding
Shape arc(Vec centre, double radius, double from, double to, double thickness);  // round ends
Shape star(Vec centre, double outer, double inner, int points, double rotation);

// Combinators.
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape cut);
Shape intersect(Shape a, Shape b);
Shape rounded(Shape s, double radius);     // grows by radius, rounding its corners
Shape outline(Shape s, double thickness);  // a band of that width centred on the edge
Shape rotated(Shape s, Vec pivot, double angle);
Shape moved(Shape s, Vec by);

// Paints.
using Paint = std::function<Rgba(Vec)>;
Paint solid(Rgba c);
Paint linear(Vec from, Rgba c0, Vec to, Rgba c1);
Paint radial(Vec centre, double radius, Rgba inner, Rgba outer);

// Coverage per pixel, 0..1, row after row: text, shadows and glows.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> cover;
};

double smoothstep(double edge0, double edge1, double x);
// Coverage of a pixel whose centre lies at signed distance d from an edge.
double coverage(double d);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Shape& s, const Paint& p, double opacity = 1);
    void fill(const Shape& s, Rgba c, double opacity = 1) { fill(s, solid(c), opacity); }
    // Paints through a mask placed with its top-left corner at `at`.
    void fill(const Mask& m, Vec at, const Paint& p, double opacity = 1);
    void draw(const Canvas& other, Vec at, double opacity = 1);  // composite "over"
    Mask alpha() const;                                          // e.g. to build a shadow or a glow

    Rgba pixel(int x, int y) const;  // straight alpha
    // Straight-alpha RGBA bytes, row after row.
    void write_rgba(unsigned char* out, int pitch) const;

private:
    struct Premul {
        float r, g, b, a;
    };
    void blend(int x, int y, Rgba c, double cover);

    int width_, height_;
    std::vector<Premul> px_;
};

// A separable box blur run three times (close to a Gaussian of that radius).
Mask blur(Mask m, int radius);

}  // namespace ag
