#pragma once

#include "fx/runtime/objects/particle_pool.h"

namespace zorbe {

// Emits particles during its plug's window, or as a sample, from every particle of another.
class zobFXParticle2 : public zobFXObject {
 public:
  explicit zobFXParticle2(zobMemReader& reader);
  zobFXParticle2(uint32_t res_id, zobFXParticle2Param param, std::vector<zobFXChild> children);

  void Init(zobFX& fx) override;
  void Update(const zobFXPass& pass, float elapsed_frame) override;
  void Draw(const zobFXPass& pass) override;
  bool IsActive() const override;
  void OnLooped() override { m_pool.OnLooped(); }
  void SetRenderQueue(int32_t render_queue) override;

  std::unique_ptr<zobFXInstance> CI(const zobFXParticle2ChildParam& param,
                                    float ptcl_life) override;
  void CSU() override;
  void CSA(const zobFXPass& pass) override { DrawWithSamples(pass, true); }

  // In place of what the file says; it holds from the next `Init` on.
  void SetTwoColors(Color color, float mode, float mag) { m_two_colors = {color, mode, mag}; }
  std::span<const zobFXChild> samples() const { return m_child_samples; }

 private:
  // The shader's values for a second colour in the texture's dark or light parts.
  struct TwoColors {
    Color color;
    float mode;
    float mag;
  };

  static std::optional<TwoColors> TwoColorsOf(const zobFXParticle2Param& param);
  static std::vector<zobFXChild> ReadChildren(zobMemReader& reader);
  void UpdateDetached(const zobFXPass& pass, float elapsed_frame);
  void DrawWithSamples(const zobFXPass& pass, bool draws_own);
  void DrawOwn(const zobFXPass& pass);

  zobFXParticle2Param m_param;
  std::vector<zobFXChild> m_child_samples;
  zobFXParticlePool m_pool{m_param, m_child_samples, m_quads};
  zobFXInstance::Detached m_child_objs;
  std::optional<TwoColors> m_two_colors = TwoColorsOf(m_param);
};

}  // namespace zorbe
