#include "frontend/terrain_mesh.h"

#include <algorithm>

namespace wildkin {

void TerrainMesh::Build(const std::vector<MeshVertex>& cells, int cols, int rows, int chunkCells) {
  chunks_.clear();
  const int cellsX = cols - 1, cellsZ = rows - 1;
  std::vector<MeshVertex> ordered;
  if (cellsX < 1 || cellsZ < 1 || cells.size() < static_cast<size_t>(cellsX) * static_cast<size_t>(cellsZ) * 6) {
    mesh_.Upload(ordered);
    return;
  }
  ordered.reserve(cells.size());
  for (int cz = 0; cz < cellsZ; cz += chunkCells) {
    for (int cx = 0; cx < cellsX; cx += chunkCells) {
      Chunk chunk;
      chunk.first = ordered.size();
      glm::vec3 lo(1e30f), hi(-1e30f);
      for (int z = cz; z < std::min(cz + chunkCells, cellsZ); ++z) {
        const size_t row = static_cast<size_t>(z) * static_cast<size_t>(cellsX);
        for (int x = cx; x < std::min(cx + chunkCells, cellsX); ++x) {
          const size_t at = (row + static_cast<size_t>(x)) * 6;
          for (size_t k = at; k < at + 6; ++k) {
            ordered.push_back(cells[k]);
            lo = glm::min(lo, cells[k].position);
            hi = glm::max(hi, cells[k].position);
          }
        }
      }
      chunk.count = ordered.size() - chunk.first;
      chunk.centre = (lo + hi) * 0.5f;
      chunk.radius = glm::length(hi - lo) * 0.5f;
      chunks_.push_back(chunk);
    }
  }
  mesh_.Upload(ordered);
}

void TerrainMesh::Visible(const Frustum& view, const glm::vec3& eye, std::vector<const Chunk*>& out) const {
  out.clear();
  for (const Chunk& c : chunks_)
    if (view.Touches(c.centre, c.radius)) out.push_back(&c);
  auto gap = [&eye](const Chunk* c) { return glm::distance(c->centre, eye) - c->radius; };
  std::sort(out.begin(), out.end(), [&](const Chunk* a, const Chunk* b) { return gap(a) < gap(b); });
}

}  // namespace wildkin
