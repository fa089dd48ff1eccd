#pragma once
// The ground's triangles cut into square chunks in one buffer, so a frame
// draws only the chunks the camera sees, nearest first (the ground hides
// itself on hills before the far side is shaded), and asks for shadow
// look-ups only on the tiles a shadow may fall on.
//
// Drawn indexed: a software renderer shades every vertex it is given, and a
// cell's corners serve up to six triangles. Each triangle is flat-shaded,
// so its normal and colour ride on its last vertex (GL's provoking vertex,
// read by the shader's flat inputs): every cell owns two vertices at its
// first corner that carry its two triangles, and the other corners are
// whatever vertex stands there, since only their position is read.

#include <glm/glm.hpp>

#include <vector>

#include "frontend/frustum.h"
#include "frontend/gpu_mesh.h"
#include "frontend/mesh_index.h"

namespace wildkin {

class TerrainMesh {
 public:
  struct Block {
    size_t first = 0;  // index range in the buffer
    size_t count = 0;
    size_t vertices = 0;  // distinct vertices the range uses
    glm::vec3 centre{0.0f};  // bounding sphere
    float radius = 0.0f;
  };
  // A chunk's tiles follow each other in the buffer, so any run of them
  // is one range: the chunk is culled whole and shaded by tiles.
  struct Chunk : Block {
    std::vector<Block> tiles;
  };

  // `cells`: AppendHeightField's output for a grid of cols x rows samples
  // (six vertices per cell, cells row by row); regrouped, not changed.
  // Chunks of `chunkCells` cells a side, in tiles of `tileCells` (a
  // divisor of it). Needs a current GL context.
  void Build(const std::vector<MeshVertex>& cells, int cols, int rows, int chunkCells = 8, int tileCells = 2);
  // The regrouping alone (no GL): the cells' triangles in chunk order with
  // their last vertex carrying each triangle's normal and colour, and the chunks.
  static IndexedMesh Regroup(const std::vector<MeshVertex>& cells, int cols, int rows, int chunkCells, int tileCells,
                             std::vector<Chunk>& chunks);
  // The chunks touching `view`, nearest to `eye` first.
  void Visible(const Frustum& view, const glm::vec3& eye, std::vector<const Chunk*>& out) const;
  const GpuMesh& mesh() const { return mesh_; }
  const std::vector<Chunk>& chunks() const { return chunks_; }

 private:
  GpuMesh mesh_;
  std::vector<Chunk> chunks_;
};

}  // namespace wildkin
