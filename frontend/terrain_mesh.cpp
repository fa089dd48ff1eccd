#include "frontend/terrain_mesh.h"

#include <algorithm>
#include <cstddef>

#include "frontend/mesh_shapes.h"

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

void TerrainMesh::Build(const std::vector<MeshVertex>& cells, const Samples& samples, const ColorAt& colorAt,
                        int chunkCells) {
  std::vector<MeshVertex> ordered = Regroup(cells, samples.cols, samples.rows, chunkCells, chunks_);
  AppendCoarse(samples, colorAt, chunkCells, chunks_, ordered);
  mesh_.Upload(ordered);
}

void TerrainMesh::AppendCoarse(const Samples& samples, const ColorAt& colorAt, int chunkCells,
                               std::vector<Chunk>& chunks, std::vector<MeshVertex>& ordered) {
  const int cellsX = samples.cols - 1, cellsZ = samples.rows - 1;
  if (!samples.heights || cellsX < 1 || cellsZ < 1) return;
  const float dx = samples.sizeX / static_cast<float>(cellsX), dz = samples.sizeZ / static_cast<float>(cellsZ);
  auto at = [&](int i, int j) {
    const float h = (*samples.heights)[static_cast<size_t>(j) * static_cast<size_t>(samples.cols) + static_cast<size_t>(i)];
    return glm::vec3(static_cast<float>(i) * dx, h, static_cast<float>(j) * dz);
  };
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(samples.placement)));
  ColorAt color = colorAt;
  const int chunksX = (cellsX + chunkCells - 1) / chunkCells;
  for (size_t index = 0; index < chunks.size(); ++index) {
    const int cx = static_cast<int>(index) % chunksX * chunkCells, cz = static_cast<int>(index) / chunksX * chunkCells;
    if (cx + chunkCells > cellsX || cz + chunkCells > cellsZ) continue;  // a ragged edge: full detail only
    for (size_t level = 0; level < 2; ++level) {
      const int step = 2 << level;
      if (step >= chunkCells) continue;
      Block& block = chunks[index].coarse[level];
      block.first = ordered.size();
      block.centre = chunks[index].centre;
      block.radius = chunks[index].radius;
      for (int j = cz; j < cz + chunkCells; j += step) {
        for (int i = cx; i < cx + chunkCells; i += step) {
          // The cell's outline from its corner nearest the chunk's middle (on
          // no chunk edge), round the way the full cells wind, with every
          // sample along a chunk edge; a fan over it from that corner.
          const bool west = i == cx, east = i + step == cx + chunkCells;
          const bool south = j == cz, north = j + step == cz + chunkCells;
          std::vector<glm::ivec2> ring;
          auto side = [&](glm::ivec2 from, glm::ivec2 to, bool fine) {
            const glm::ivec2 d = (to - from) / step;
            for (int k = 0; k < (fine ? step : 1); ++k) ring.push_back(from + d * (fine ? k : k * step));
          };
          const glm::ivec2 sw(i, j), se(i + step, j), ne(i + step, j + step), nw(i, j + step);
          // Clockwise in (x, z) is counter-clockwise seen from above: sw -> nw -> ne -> se.
          const glm::ivec2 loop[4] = {sw, nw, ne, se};
          const bool fineSide[4] = {west, north, east, south};
          const bool edgeCorner[4] = {west || south, west || north, east || north, east || south};
          int start = 0;
          while (start < 4 && edgeCorner[start]) ++start;
          for (int k = 0; k < 4; ++k) side(loop[k], loop[(k + 1) % 4], fineSide[k]);
          // Rotate the outline to begin at the inner corner.
          const size_t first = static_cast<size_t>(std::find(ring.begin(), ring.end(), loop[start]) - ring.begin());
          std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(first), ring.end());
          for (size_t k = 1; k + 1 < ring.size(); ++k)
            AppendFlatTriangle(at(ring[0].x, ring[0].y), at(ring[k].x, ring[k].y), at(ring[k + 1].x, ring[k + 1].y),
                               samples.placement, normalMatrix, color, ordered);
        }
      }
      block.count = ordered.size() - block.first;
    }
  }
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
