#pragma once
// A vertex list uploaded once into a GL buffer with the world shaders'
// attribute layout (0 position, 1 normal, 2 colour, 3 joint index),
// optionally with an index list (drawn with glDrawElements).

#include <cstdint>
#include <vector>

#include "frontend/gl_api.h"
#include "frontend/mesh_shapes.h"

namespace wildkin {

struct IndexedMesh;

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const std::vector<MeshVertex>& vertices, GLenum usage = GL_STATIC_DRAW);
  void Upload(const IndexedMesh& mesh);
  // `first` and `count` count indices when the mesh has them, else vertices.
  void Draw(size_t first, size_t count, GLenum mode = GL_TRIANGLES) const;
  void DrawAll(GLenum mode = GL_TRIANGLES) const { Draw(0, count_, mode); }
  // Index ranges (first, count) of an indexed mesh in one call, in order.
  struct Range {
    size_t first = 0;
    size_t count = 0;
  };
  void DrawRanges(const std::vector<Range>& ranges, GLenum mode = GL_TRIANGLES) const;
  size_t count() const { return count_; }  // indices, or vertices when there are none
  size_t vertexCount() const { return vertexCount_; }  // distinct vertices the shader runs for

 private:
  void Prepare();

  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  size_t count_ = 0;
  size_t vertexCount_ = 0;
};

}  // namespace wildkin
