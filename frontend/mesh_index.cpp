/*
 * Turns a triangle list into distinct vertices plus indices by hashing each vertex's raw bytes.
 */
#include "frontend/mesh_index.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace wildkin {

IndexedMesh IndexTriangles(const std::vector<MeshVertex>& triangles) {
  static_assert(sizeof(MeshVertex) == 11 * sizeof(float), "MeshVertex has padding; compare fields instead of bytes");
  IndexedMesh out;
  out.indices.reserve(triangles.size());
  // Keyed by the vertex's bytes: exact equality, no tolerance.
  std::unordered_map<std::string_view, uint32_t> seen;
  seen.reserve(triangles.size());
  for (const MeshVertex& v : triangles) {
    const std::string_view key(reinterpret_cast<const char*>(&v), sizeof v);
    // A new vertex gets the index it is about to take: A B C A C D yields indices 0 1 2 0 2 3.
    auto [it, fresh] = seen.try_emplace(key, static_cast<uint32_t>(out.vertices.size()));
    if (fresh) out.vertices.push_back(v);
    out.indices.push_back(it->second);
  }
  return out;
}

IndexedMesh IndexPositions(const std::vector<MeshVertex>& triangles) {
  std::vector<MeshVertex> bare;
  bare.reserve(triangles.size());
  // The joint is kept, so corners at one place moved by different joints stay separate.
  for (const MeshVertex& v : triangles) bare.push_back({v.position, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec4(1.0f), v.joint});
  return IndexTriangles(bare);
}

}  // namespace wildkin
