#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "fx/runtime/file_format.h"
#include "fx/runtime/maths.h"
#include "fx/runtime/mem_reader.h"

namespace zorbe {

class zobFX;
class zobFXPlug;

// The camera that an effect is being stepped for.
struct zobFXView {
  explicit zobFXView(Camera& seer);

  Camera& camera;
  Vec3 pos;
  Quat rot;
  Vec3 forward;
  Vec3 up;
  bool is_orthographic;
};

// Where something is in the world, and its colour.
struct zobFXPose {
  Vec3 pos;
  Quat rot;
  Vec3 scale{1};
  Color color = kWhite;
};

// What the objects of one plug, and all their children, see during a step.
struct zobFXPass {
  zobFX& fx;
  const zobFXView& view;
  const zobFXPlug& plug;
  // The plug's. Vertices are kept relative to its position.
  zobFXPose pose;
};

// When a particle gets a child, and what it hands to it.
struct zobFXParticle2ChildParam {
  zobFXParticle2ChildParam() = default;
  explicit zobFXParticle2ChildParam(zobMemReader& reader);

  uint32_t flags = 0;
  Quat rot;
  // Shares of the particle's life: the child is made from `start` on, and emits until `end`.
  float start = 0;
  float end = 1;
  // Above 0: it leaves the particle at once, and emits for this many frames.
  float frame = 0;
};

// The child of one particle: an emitter or a trail that follows it, and may outlive it.
class zobFXInstance {
 public:
  // Those that have left their particles. The topmost emitter keeps them.
  using Detached = std::vector<std::unique_ptr<zobFXInstance>>;

  explicit zobFXInstance(const zobFXParticle2ChildParam& child_param) : param(child_param) {}
  virtual ~zobFXInstance() = default;

  const zobFXParticle2ChildParam& param;
  // Set by the particle.
  zobFXPose pose;
  bool enable = true;

  // Steps it while its particle has it.
  virtual void CUD(const zobFXPass& pass, float elapsed_frame) = 0;
  // Steps it once it is detached. False when it is finished.
  virtual bool CUI(const zobFXPass& pass, float elapsed_frame) = 0;
  // Adds its quads to its sample's mesh.
  virtual void CA(const zobFXPass& pass, Detached& detached) = 0;
  virtual bool IsActive() const = 0;

 protected:
  bool HasOwnScale() const { return param.flags & ChildFlag::kScale; }
};

// The quads that an object builds in a step. Its room grows as needed, and is kept.
class zobFXQuads {
 public:
  static constexpr size_t kMaxQuads = 16000;

  // Four of each: bottom left, bottom right, top left, top right.
  struct Quad {
    std::span<Vec3, 4> verts;
    std::span<Vec2, 4> uvs;
    std::span<Color, 4> colors;
  };

  size_t size() const { return m_count; }
  const Ptr<Mesh>& mesh() const { return m_mesh; }

  void Clear() { m_count = 0; }
  // Nothing when there are `kMaxQuads`.
  std::optional<Quad> Add() {
    if (m_count * 4 == m_data.vertices.size() && !ExtendMesh()) return std::nullopt;
    const size_t first = m_count++ * 4;
    return Quad{std::span<Vec3, 4>(&m_data.vertices[first], 4),
                std::span<Vec2, 4>(&m_data.uvs[first], 4),
                std::span<Color, 4>(&m_data.colors[first], 4)};
  }
  // Makes the mesh show the quads that were added.
  void Commit();

 private:
  bool ExtendMesh();

  Ptr<Mesh> m_mesh = makePtr<Mesh>();
  MeshData& m_data = m_mesh->edit();
  size_t m_count = 0;
};

// What a plug draws: a sprite, a trail or an emitter. The last two can also be the sample of a
// particle's children, and then draw the quads of all their instances at once.
class zobFXObject {
 public:
  explicit zobFXObject(uint32_t res_id) : m_res_id(res_id) {}
  virtual ~zobFXObject() = default;

  // At every start of the effect.
  virtual void Init(zobFX& fx);
  virtual void Update(const zobFXPass& pass, float elapsed_frame) = 0;
  virtual void Draw(const zobFXPass& pass);
  virtual bool IsActive() const { return false; }
  virtual void OnLooped() {}
  virtual void SetRenderQueue(int32_t render_queue);

  // As a sample: makes an instance, starts a step, and draws what the instances have added.
  virtual std::unique_ptr<zobFXInstance> CI(const zobFXParticle2ChildParam& param, float ptcl_life);
  virtual void CSU() { m_quads.Clear(); }
  virtual void CSA(const zobFXPass& pass) { zobFXObject::Draw(pass); }

  const zobFXQuads& quads() const { return m_quads; }
  const Ptr<Material>& material() const { return m_mate; }

 protected:
  // For one whose texture coordinates move.
  void RepeatTexture() const;
  void MakeMaterialOwn();
  void Submit(const zobFXPass& pass, const Quat& rot, const Vec3& scale);

  zobFXQuads m_quads;
  Ptr<Material> m_mate;

 private:
  uint32_t m_res_id;
};

// One kind of child that every particle of an emitter gets.
struct zobFXChild {
  zobFXParticle2ChildParam param;
  std::unique_ptr<zobFXObject> sample;
};

}  // namespace zorbe
