#include "frontend/terrain_mesh.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace wildkin {
namespace {

// Corners of a cell in AppendHeightField's order: its triangles are
// (p00, p01, p11) and (p00, p11, p10).
constexpr glm::ivec2 kCorner[6] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};

// Builds one chunk's vertices and indices: the cells of each tile, and
// every cell's two triangles turned to end at its first corner.
class ChunkBuilder {
 public:
  ChunkBuilder(const std::vector<MeshVertex>& cells, int cellsX, IndexedMesh& out)
      : cells_(cells), cellsX_(cellsX), out_(out) {}

  // The two vertices each cell of [from, to) ends its triangles at. Made
  // from the far corner back, so a cell's other corners are mostly the
  // first corners of cells made before it and few more vertices are needed.
  void MakeVertices(glm::ivec2 from, glm::ivec2 to) {
    for (int z = to.y - 1; z >= from.y; --z)
      for (int x = to.x - 1; x >= from.x; --x) {
        const size_t at = CellAt(x, z);
        for (int t = 0; t < 2; ++t) {
          own_[{x, z, t}] = static_cast<uint32_t>(out_.vertices.size());
          Remember({x, z}, static_cast<uint32_t>(out_.vertices.size()));
          out_.vertices.push_back(cells_[at + static_cast<size_t>(t) * 3]);
        }
      }
  }

  // Appends the triangles of the cells in [from, to) (made by MakeVertices)
  // and records their range and bounding sphere.
  void AddBlock(glm::ivec2 from, glm::ivec2 to, TerrainMesh::Block& block) {
    block.first = out_.indices.size();
    glm::vec3 lo(1e30f), hi(-1e30f);
    std::set<uint32_t> used;
    for (int z = from.y; z < to.y; ++z)
      for (int x = from.x; x < to.x; ++x) {
        const size_t at = CellAt(x, z);
        for (int t = 0; t < 2; ++t) {
          // (a, b, c) -> (b, c, a): the same winding, ending at the cell's first corner.
          for (int k : {1, 2}) {
            const glm::ivec2 corner = glm::ivec2(x, z) + kCorner[t * 3 + k];
            out_.indices.push_back(At(corner, cells_[at + static_cast<size_t>(t * 3 + k)]));
          }
          out_.indices.push_back(own_[{x, z, t}]);
        }
        for (size_t k = at; k < at + 6; ++k) {
          lo = glm::min(lo, cells_[k].position);
          hi = glm::max(hi, cells_[k].position);
        }
      }
    block.count = out_.indices.size() - block.first;
    used.insert(out_.indices.begin() + static_cast<std::ptrdiff_t>(block.first), out_.indices.end());
    block.vertices = used.size();
    block.centre = (lo + hi) * 0.5f;
    block.radius = glm::length(hi - lo) * 0.5f;
  }

 private:
  size_t CellAt(int x, int z) const {
    return (static_cast<size_t>(z) * static_cast<size_t>(cellsX_) + static_cast<size_t>(x)) * 6;
  }
  void Remember(glm::ivec2 corner, uint32_t vertex) { standing_.try_emplace({corner.x, corner.y}, vertex); }
  // A vertex standing at a corner of the grid; `v` makes one when none does.
  uint32_t At(glm::ivec2 corner, const MeshVertex& v) {
    auto [it, fresh] = standing_.try_emplace({corner.x, corner.y}, static_cast<uint32_t>(out_.vertices.size()));
    if (fresh) out_.vertices.push_back(v);
    return it->second;
  }

  const std::vector<MeshVertex>& cells_;
  int cellsX_;
  IndexedMesh& out_;
  std::map<std::pair<int, int>, uint32_t> standing_;  // corner -> a vertex there
  std::map<std::tuple<int, int, int>, uint32_t> own_;  // cell, triangle -> the vertex it ends at
};

}  // namespace

void TerrainMesh::Build(const std::vector<MeshVertex>& cells, int cols, int rows, int chunkCells, int tileCells) {
  mesh_.Upload(Regroup(cells, cols, rows, chunkCells, tileCells, chunks_));
}

IndexedMesh TerrainMesh::Regroup(const std::vector<MeshVertex>& cells, int cols, int rows, int chunkCells,
                                 int tileCells, std::vector<Chunk>& chunks) {
  chunks.clear();
  const int cellsX = cols - 1, cellsZ = rows - 1;
  IndexedMesh out;
  if (cellsX < 1 || cellsZ < 1 || cells.size() < static_cast<size_t>(cellsX) * static_cast<size_t>(cellsZ) * 6)
    return out;
  out.indices.reserve(cells.size());
  const int tile = std::clamp(tileCells, 1, std::max(chunkCells, 1));
  const int side = (chunkCells + tile - 1) / tile;  // tiles along a chunk's side
  for (int cz = 0; cz < cellsZ; cz += chunkCells) {
    for (int cx = 0; cx < cellsX; cx += chunkCells) {
      // A chunk's vertices are its own, so each range indexes a compact run of them.
      ChunkBuilder builder(cells, cellsX, out);
      Chunk chunk;
      chunk.first = out.indices.size();
      const size_t firstVertex = out.vertices.size();
      glm::vec3 lo(1e30f), hi(-1e30f);
      builder.MakeVertices(glm::ivec2(cx, cz), glm::min(glm::ivec2(cx, cz) + chunkCells, glm::ivec2(cellsX, cellsZ)));
      // Tiles in Morton order: each half, quarter... of the chunk is a run of them.
      for (int m = 0; m < side * side * 4; ++m) {
        glm::ivec2 at(0);
        for (int bit = 0; bit < 8; ++bit) {
          at.x |= ((m >> (2 * bit)) & 1) << bit;
          at.y |= ((m >> (2 * bit + 1)) & 1) << bit;
        }
        if (at.x >= side || at.y >= side) continue;
        const glm::ivec2 from = glm::ivec2(cx, cz) + at * tile;
        if (from.x >= cellsX || from.y >= cellsZ || from.x >= cx + chunkCells || from.y >= cz + chunkCells) continue;
        const glm::ivec2 to = glm::min(glm::min(from + tile, glm::ivec2(cx, cz) + chunkCells), glm::ivec2(cellsX, cellsZ));
        Block block;
        builder.AddBlock(from, to, block);
        lo = glm::min(lo, block.centre - glm::vec3(block.radius));
        hi = glm::max(hi, block.centre + glm::vec3(block.radius));
        chunk.tiles.push_back(block);
      }
      chunk.count = out.indices.size() - chunk.first;
      chunk.vertices = out.vertices.size() - firstVertex;
      // A sphere around the tiles' spheres.
      chunk.centre = (lo + hi) * 0.5f;
      chunk.radius = 0.0f;
      for (const Block& q : chunk.tiles)
        chunk.radius = std::max(chunk.radius, glm::distance(chunk.centre, q.centre) + q.radius);
      chunks.push_back(std::move(chunk));
    }
  }
  return out;
}

void TerrainMesh::Visible(const Frustum& view, const glm::vec3& eye, std::vector<const Chunk*>& out) const {
  out.clear();
  for (const Chunk& c : chunks_)
    if (view.Touches(c.centre, c.radius)) out.push_back(&c);
  auto gap = [&eye](const Chunk* c) { return glm::distance(c->centre, eye) - c->radius; };
  std::sort(out.begin(), out.end(), [&](const Chunk* a, const Chunk* b) { return gap(a) < gap(b); });
}

}  // namespace wildkin
