#pragma once
// Where a ray from a point inside a rectangle leaves it: the swarm effects
// start and end their copies just outside their area with it.

#include "platform/draw/MJDrawTypes.h"

// The point where the ray from point at the bearing (whole degrees, 0 up, 90
// right, 180 down, 270 left; y grows downwards) meets the rectangle's edge.
// Coordinates are truncated toward zero.
MJDrawPoint GetRectBoundaryPoint(const MJDrawRect& rect, const MJDrawPoint& point, int bearing);

// A double as an int, truncated toward zero; values beyond the int range stop
// at its ends and NaN gives 0, so that no figure from a file reaches an
// undefined conversion.
int ZANSwarmTruncate(double value);
