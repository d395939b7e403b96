#pragma once

#include "engine/render/camera.h"
#include "fx/runtime/maths.h"

namespace engine {
class TextAsset;
}  // namespace engine

namespace zorbe {

class zobFXPlug;
struct zobFXSoundInfo;

// Limits what one effect may keep alive, so that no file can stall the game.
class zobFXAllowance {
 public:
  void beginStep() { m_left = kLimit - std::exchange(m_alive, 0); }
  void countAlive(size_t things) { m_alive += static_cast<int64_t>(things); }
  // For one more particle, trail point or child, or an attempt at one.
  bool spend() { return m_left-- > 0; }

 private:
  static constexpr int64_t kLimit = 50'000;
  int64_t m_left = kLimit;
  int64_t m_alive = 0;
};

// Plays one effect: keeps its clock, in frames of 1/60 s, and steps its tree of plugs for each
// camera. A subclass supplies the tree.
class zobFX : public Component {
 public:
  // The textures that the game is asked to load, one for each of `GetTextureNames`.
  struct ResourceLoadWork {
    Ref<zobFX> fx;
    std::vector<Ptr<Texture>> textures;
  };

  zobFX();
  ~zobFX() override;

  Color BaseColor = kWhite;
  float PlayRate = 1;
  // Non-zero: the clock stands still; the effect is still drawn.
  int32_t StopFlags = 0;
  int32_t InvisibleFlags = 0;
  // Seconds before the clock starts.
  float Wait = 0;
  // Destroys the object when the effect ends.
  bool AutoDelete = false;
  // Lets a looping effect play on to its end.
  bool LoopEnd = false;
  bool CameraCulling = true;
  // Moves the whole along the view, and each of its objects a little further than the last.
  float ViewShift = 0;
  float DrawPrioViewShift = -0.0001f;
  // From 0 on, replaces the file's render queue.
  int32_t ChangeRenderQueue = -1;
  bool UseRealTime = false;
  std::vector<Ref<Camera>> Cameras;
  // Pairs of an object's name and what it is to use instead, applied at loading.
  std::vector<std::string> ReplaceShaderNames;
  std::vector<std::string> ReplaceTextureNames;
  // Set to start over at the next step.
  bool Reset = false;
  std::string BinaryName;
  Ptr<TextAsset> BinaryData;

  // An effect that cannot be loaded reports an error once, and ends at its first step.
  bool IsEnd() const { return m_play_end; }
  bool IsLoadFailed() const { return m_is_load_tried && m_plugs.empty(); }
  bool IsLoading() const { return m_res_load_work && m_res_load_work->fx; }
  bool IsActive() const;
  bool IsLoop() const { return m_loop; }
  bool IsCull() const { return m_cull; }
  // False once the clock has run out for good.
  bool CanEmit() const { return (m_loop && !LoopEnd) || m_cur_frame < m_end_frame; }
  float GetCurFrame() const { return m_cur_frame; }
  float GetEndFrame() const { return m_end_frame; }
  float GetLoopTopFrame() const { return m_loop_top_frame; }
  float GetLoopLastFrame() const { return m_loop_last_frame; }
  int32_t GetRenderQueue() const;

  virtual std::string GetName() const { return {}; }
  virtual uint32_t GetStamp() const { return 0; }
  // Parallel lists, which an object's resource index selects from.
  const std::vector<std::string>& GetObjectNames() const { return m_object_names; }
  const std::vector<std::string>& GetShaderNames() const { return m_shader_names; }
  const std::vector<std::string>& GetTextureNames() const { return m_texture_names; }
  std::span<zobFXSoundInfo> GetSoundInfos();
  std::span<const std::unique_ptr<zobFXPlug>> GetPlugs() const { return m_plugs; }
  const Ptr<ResourceLoadWork>& GetResourceLoadWork() const { return m_res_load_work; }
  zobXorShift& GetRand() { return m_rand; }
  zobFXAllowance& GetAllowance() { return m_allowance; }

  void InitFx();
  // Reads the file for its names and sounds only.
  void InitForCollectInformation();
  void ResourceLoadComplete();
  void UpdateFx(float delta_time, Ref<Camera> only_camera = {}, bool force_loop = false);

  void SetRenderQueue(int32_t render_queue);
  // Materials that are already made keep what they have.
  void SetShaderName(std::string_view object_name, std::string_view new_shader_name);
  void SetTextureName(std::string_view object_name, std::string_view new_texture_name);
  // Where the next object is drawn, from its plug's position.
  Vec3 NextDrawShift();

  // Asks the game's hook first.
  void Destroy();
  void DestroyImmediate() { destroyNow(object()); }
  // Stays in the list until it is destroyed or joins another.
  void AddList(Ptr<std::vector<Ref<zobFX>>> list);
  void RemoveList() { AddList(nullptr); }

  void onFirstFrame() override;
  void onLateFrame() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 protected:
  // Load the effect from its file, and from built-in data. An override calls these once the names
  // are known.
  virtual bool IB();
  virtual void IS();

  // Prefers a file that is newer than the built-in data; runs from that data.
  bool m_check_binary = false;
  bool m_script = false;

  float m_end_frame = 0;
  float m_loop_top_frame = 0;
  float m_loop_last_frame = 0;
  bool m_loop = false;
  bool m_plug_end_wait = false;
  Vec3 m_cull_pos;
  float m_cull_radius = 0;
  int32_t m_render_queue = -1;
  // Whether it follows its parent.
  bool m_extend_pos = true;
  bool m_extend_rot = true;
  bool m_extend_scale = true;
  std::vector<std::string> m_object_names;
  std::vector<std::string> m_shader_names;
  std::vector<std::string> m_texture_names;
  std::vector<zobFXSoundInfo> m_sound_infos;
  std::vector<std::unique_ptr<zobFXPlug>> m_plugs;

 private:
  struct Placement {
    Vec3 pos;
    Quat rot;
    Vec3 scale;
  };

  void Load();
  bool LoadBinary();
  void AnnounceNames(bool binary);
  void Rename(std::vector<std::string>& names, std::string_view object_name, std::string_view name);
  void InitPlugs();
  void Restart();
  void UpdateExtendInfo();
  void CorrectPlacement();
  float TakeStepLength();
  void WrapClock();
  void Finish();
  void UpdateForCameras(Ref<Camera> only_camera, float frames);
  void UpdatePlugs(Camera& camera, float frames);

  float m_cur_frame = 0;
  bool m_play_end = false;
  bool m_cull = false;
  bool m_is_load_tried = false;
  bool m_is_collecting = false;
  bool m_is_counted = false;
  std::optional<double> m_real_time;
  std::optional<Placement> m_initial;
  Vec3 draw_view_shift;
  Vec3 add_view_shift;
  zobXorShift m_rand;
  zobFXAllowance m_allowance;
  Ptr<ResourceLoadWork> m_res_load_work;
  Ptr<std::vector<Ref<zobFX>>> m_fx_list;
  COMPONENT(zobFX, Component,
            BIND(BaseColor, PlayRate, StopFlags, InvisibleFlags, Wait, AutoDelete, LoopEnd,
                 CameraCulling, ViewShift, DrawPrioViewShift, ChangeRenderQueue, UseRealTime,
                 Cameras, ReplaceShaderNames, ReplaceTextureNames, BinaryName));
};

}  // namespace zorbe
