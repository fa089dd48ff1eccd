#pragma once
// The ground's triangles cut into square chunks in one buffer, so a frame
// draws only the chunks the camera sees, nearest first (the ground hides
// itself on hills before the far side is shaded), and asks for shadow
// look-ups only where the sun's shadow box reaches.

#include <glm/glm.hpp>

#include <vector>

#include "frontend/frustum.h"
#include "frontend/gpu_mesh.h"

namespace wildkin {

class TerrainMesh {
 public:
  struct Chunk {
    size_t first = 0;  // vertex range in the buffer
    size_t count = 0;
    glm::vec3 centre{0.0f};  // bounding sphere
    float radius = 0.0f;
  };

  // `cells`: AppendHeightField's output for a grid of cols x rows samples
  // (six vertices per cell, cells row by row); regrouped, not changed.
  void Build(const std::vector<MeshVertex>& cells, int cols, int rows, int chunkCells = 8);
  // The chunks touching `view`, nearest to `eye` first.
  void Visible(const Frustum& view, const glm::vec3& eye, std::vector<const Chunk*>& out) const;
  const GpuMesh& mesh() const { return mesh_; }
  const std::vector<Chunk>& chunks() const { return chunks_; }

 private:
  GpuMesh mesh_;
  std::vector<Chunk> chunks_;
};

}  // namespace wildkin
