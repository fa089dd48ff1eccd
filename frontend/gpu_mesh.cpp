/*
 * Keeps a vertex list, and optionally an index list, in GL buffers behind one vertex array, and
 * draws ranges of it. Both uploads go through Prepare, which makes the GL names on first use, so a
 * mesh can be constructed before there is a GL context. Whether an index buffer exists decides
 * what a drawn range counts: indices or vertices. A later upload replaces the contents and may
 * change the mesh from one form to the other.
 */
#include "frontend/gpu_mesh.h"

#include <cassert>
#include <cstddef>

#include "frontend/mesh_index.h"

namespace wildkin {

GpuMesh::~GpuMesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The vertex array remembers each attribute pointer together with the buffer bound at that moment,
// so the layout is set once. Later uploads refill the same buffer name and need no new pointers.
void GpuMesh::Prepare() {
  if (vao_) return;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, joint)));
}

void GpuMesh::Upload(const std::vector<MeshVertex>& vertices, GLenum usage) {
  Prepare();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), usage);
  if (ibo_) {
    // Back to plain arrays: the element buffer is bound to the vertex array.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &ibo_);
    ibo_ = 0;
  }
  count_ = vertexCount_ = vertices.size();
}

void GpuMesh::Upload(const IndexedMesh& mesh) {
  Prepare();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The element buffer binding is part of the vertex array's state, and Prepare binds the array
  // only on its first run. Without this line a second upload could attach the indices to another
  // mesh's array.
  glBindVertexArray(vao_);
  if (!ibo_) glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  count_ = mesh.indices.size();
  vertexCount_ = mesh.vertices.size();
}

void GpuMesh::Draw(size_t first, size_t count, GLenum mode) const {
  // A mesh that was never uploaded has no vertex array and draws nothing.
  if (!vao_ || count == 0) return;
  glBindVertexArray(vao_);
  if (ibo_)
    glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
  else
    glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

void GpuMesh::DrawRanges(const std::vector<Range>& ranges, GLenum mode) const {
  assert(ibo_ && "GpuMesh::DrawRanges draws index ranges: upload an IndexedMesh first");
  if (!vao_ || ranges.empty()) return;
#if defined(WILDKIN_GLES3)
  for (const Range& r : ranges) Draw(r.first, r.count, mode);  // GLES 3.0 has no multi-draw
#else
  // One call: the driver checks its state once for all of them.
  std::vector<GLsizei> counts;
  std::vector<const void*> offsets;
  counts.reserve(ranges.size());
  offsets.reserve(ranges.size());
  for (const Range& r : ranges) {
    counts.push_back(static_cast<GLsizei>(r.count));
    // GL takes the start as a byte offset into the index buffer: a range starting at index 6
    // begins at byte 24.
    offsets.push_back(reinterpret_cast<const void*>(r.first * sizeof(uint32_t)));
  }
  glBindVertexArray(vao_);
  glMultiDrawElements(mode, counts.data(), GL_UNSIGNED_INT, offsets.data(), static_cast<GLsizei>(ranges.size()));
#endif
}

}  // namespace wildkin
