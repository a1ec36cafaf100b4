#pragma once
// The cells at one distance around a centre (a square ring, Chebyshev
// distance r >= 1), walked clockwise from the ring's top-left corner: the top
// row eastward, the right column southward, the bottom row westward, the left
// column northward. The searches that widen ring by ring around a cell share
// this order. Points off the grid are visited too; the visitor skips them.
#include "game/dungeon/qzpoint.h"

// Calls visit(column, row) for each point of the ring until it answers true;
// true then, false when none did.
template <class Visit>
bool WalkRing(const Orrin::Primitive::QzPoint& centre, int r, Visit&& visit) {
  const int left = centre.x - r, right = centre.x + r, top = centre.y - r, bottom = centre.y + r;
  for (int x = left; x < right; ++x) {
    if (visit(x, top)) return true;
  }
  for (int y = top; y < bottom; ++y) {
    if (visit(right, y)) return true;
  }
  for (int x = right; x > left; --x) {
    if (visit(x, bottom)) return true;
  }
  for (int y = bottom; y > top; --y) {
    if (visit(left, y)) return true;
  }
  return false;
}
