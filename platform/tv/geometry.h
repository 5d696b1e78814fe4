#pragma once
#include <algorithm>

namespace spw::tv {

// A cell position or a size in cells (0-based, x to the right, y down).
struct Point {
  int X = 0, Y = 0;
  bool operator==(const Point&) const = default;
  Point operator+(Point o) const { return {X + o.X, Y + o.Y}; }
  Point operator-(Point o) const { return {X - o.X, Y - o.Y}; }
  Point& operator+=(Point o) { return *this = *this + o; }
  Point& operator-=(Point o) { return *this = *this - o; }
};

// A rectangle of cells: A is the top-left cell, B the cell just past the bottom-right one.
struct Rect {
  Point A, B;
  Rect() = default;
  Rect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  Rect(Point a, Point b) : A(a), B(b) {}
  bool operator==(const Rect&) const = default;

  int Width() const { return B.X - A.X; }
  int Height() const { return B.Y - A.Y; }
  Point Size() const { return B - A; }
  bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
  bool Contains(Point p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }

  Rect Moved(int dx, int dy) const { return {A.X + dx, A.Y + dy, B.X + dx, B.Y + dy}; }
  // Grown by dx columns on each side and dy rows at top and bottom (negative shrinks).
  Rect Grown(int dx, int dy) const { return {A.X - dx, A.Y - dy, B.X + dx, B.Y + dy}; }
  Rect Intersected(const Rect& r) const {
    return {std::max(A.X, r.A.X), std::max(A.Y, r.A.Y), std::min(B.X, r.B.X), std::min(B.Y, r.B.Y)};
  }
};

}  // namespace spw::tv
