#pragma once
// Shared vertices for a triangle list: round shapes repeat each vertex in
// up to six triangles, and a software renderer shades every vertex it is
// given, so models are drawn indexed, each distinct vertex once.

#include <cstdint>
#include <vector>

#include "frontend/mesh_shapes.h"

namespace wildkin {

struct IndexedMesh {
  std::vector<MeshVertex> vertices;  // each distinct vertex once, in order of first use
  std::vector<uint32_t> indices;     // three per triangle, in the list's order
};

// Vertices are the same when every field is bitwise equal, so the picture
// drawn from the result is the list's own.
IndexedMesh IndexTriangles(const std::vector<MeshVertex>& triangles);

// For a depth-only pass: vertices that differ only in normal or colour are
// one (a box's corner serves its three faces), so the same triangles cost
// fewer vertices to shade. Normals and colours of the result are not the list's.
IndexedMesh IndexPositions(const std::vector<MeshVertex>& triangles);

}  // namespace wildkin
