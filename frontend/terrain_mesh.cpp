#include "frontend/terrain_mesh.h"

#include <algorithm>

namespace wildkin {
namespace {

// Appends the cells of the square from `from` (cells, clipped to the grid)
// and records their range and bounding sphere.
void AddBlock(const std::vector<MeshVertex>& cells, int cellsX, int cellsZ, glm::ivec2 from, int size,
              std::vector<MeshVertex>& ordered, TerrainMesh::Block& block) {
  block.first = ordered.size();
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (int z = from.y; z < std::min(from.y + size, cellsZ); ++z) {
    const size_t row = static_cast<size_t>(z) * static_cast<size_t>(cellsX);
    for (int x = from.x; x < std::min(from.x + size, cellsX); ++x) {
      const size_t at = (row + static_cast<size_t>(x)) * 6;
      for (size_t k = at; k < at + 6; ++k) {
        ordered.push_back(cells[k]);
        lo = glm::min(lo, cells[k].position);
        hi = glm::max(hi, cells[k].position);
      }
    }
  }
  block.count = ordered.size() - block.first;
  block.centre = (lo + hi) * 0.5f;
  block.radius = glm::length(hi - lo) * 0.5f;
}

}  // namespace

void TerrainMesh::Build(const std::vector<MeshVertex>& cells, int cols, int rows, int chunkCells) {
  mesh_.Upload(Regroup(cells, cols, rows, chunkCells, chunks_));
}

std::vector<MeshVertex> TerrainMesh::Regroup(const std::vector<MeshVertex>& cells, int cols, int rows, int chunkCells,
                                             std::vector<Chunk>& chunks) {
  chunks.clear();
  const int cellsX = cols - 1, cellsZ = rows - 1;
  std::vector<MeshVertex> ordered;
  if (cellsX < 1 || cellsZ < 1 || cells.size() < static_cast<size_t>(cellsX) * static_cast<size_t>(cellsZ) * 6)
    return ordered;
  ordered.reserve(cells.size());
  const int half = std::max(chunkCells / 2, 1);
  for (int cz = 0; cz < cellsZ; cz += chunkCells) {
    for (int cx = 0; cx < cellsX; cx += chunkCells) {
      Chunk chunk;
      chunk.first = ordered.size();
      glm::vec3 lo(1e30f), hi(-1e30f);
      for (int q = 0; q < 4; ++q) {
        const glm::ivec2 from(cx + (q & 1) * half, cz + (q >> 1) * half);
        if (from.x >= cellsX || from.y >= cellsZ) continue;
        Block quarter;
        AddBlock(cells, cellsX, cellsZ, from, half, ordered, quarter);
        lo = glm::min(lo, quarter.centre - glm::vec3(quarter.radius));
        hi = glm::max(hi, quarter.centre + glm::vec3(quarter.radius));
        chunk.quarters.push_back(quarter);
      }
      chunk.count = ordered.size() - chunk.first;
      // A sphere around the quarters' spheres.
      chunk.centre = (lo + hi) * 0.5f;
      chunk.radius = 0.0f;
      for (const Block& q : chunk.quarters)
        chunk.radius = std::max(chunk.radius, glm::distance(chunk.centre, q.centre) + q.radius);
      chunks.push_back(std::move(chunk));
    }
  }
  return ordered;
}

void TerrainMesh::Visible(const Frustum& view, const glm::vec3& eye, std::vector<const Chunk*>& out) const {
  out.clear();
  for (const Chunk& c : chunks_)
    if (view.Touches(c.centre, c.radius)) out.push_back(&c);
  auto gap = [&eye](const Chunk* c) { return glm::distance(c->centre, eye) - c->radius; };
  std::sort(out.begin(), out.end(), [&](const Chunk* a, const Chunk* b) { return gap(a) < gap(b); });
}

}  // namespace wildkin
