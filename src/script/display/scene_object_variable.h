#pragma once

#include "assets/file_loader.h"
#include "script/variables/vector_variable.h"

// Holds one scene object, which a script loads, finds, places, animates and destroys through it.
// The base of every variable that shows something.
class ScriptorVariableSceneObject : public ScriptorVariableBase {
 public:
  // With `independence` it owns the object, and destroys it when it is released.
  explicit ScriptorVariableSceneObject(Ref<SceneObject> val = {}, bool independence = false);

  Ref<SceneObject> getSceneObject() const { return m_val; }
  // Releases another object that it held, and reads this one's placement.
  virtual void setSceneObject(Ref<SceneObject> obj);
  // The flags keep the local position and rotation, and the local scale.
  bool attach(Ref<SceneObject> parent, bool is_offset, bool is_scale);

  void release() override;
  bool isValid() const override { return bool(m_val); }
  bool isGone() const override { return m_has_been_filled && !isValid(); }
  void update(float time) override;
  TYPE getType() const override { return TYPE::SCENEOBJECT; }
  std::string getString() const override { return m_val ? m_val->name() : "NullSceneObject"; }
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isAnim() const override;
  bool isWait() override;
  bool isWaitAsync() const override { return m_wait_async_count > 0; }
  // The component on the held object itself, or nothing.
  template <class T>
  Ref<T> component() const {
    return m_val ? m_val->getComponent<T>() : nullptr;
  }

 protected:
  // False when it is not valid.
  bool setActive(bool active);
  void own(Ref<SceneObject> obj);
  void ownHidden(Ref<SceneObject> obj);

  // The callback for a load. The script is held until it is called, and `use` then gets what
  // arrived, if anything did. It ends when the variable is released.
  template <class Loaded, class Use>
  Callback<void(Loaded)> awaitLoad(Use use) {
    ++m_wait_async_count;
    return bind(&*m_requests, [this, use](Loaded loaded) {
      --m_wait_async_count;
      m_has_been_filled = true;
      if (loaded) use(loaded);
    });
  }
  template <class T, class Use>
  void loadAsset(std::string_view name, Use use) {
    const Callback<void(Ptr<T>)> on_loaded = awaitLoad<Ptr<T>>(use);
    if (!fileLoader().loadAsync<T>(name, on_loaded)) on_loaded(nullptr);
  }
  // Makes a UI template, to be owned and hidden. False without a parent. `adopted` hears of it
  // once it is held.
  bool create2DObject(std::string_view asset_name, Ref<SceneObject> parent, Action adopted = {});
  void removeLoadRequest();

  Ref<SceneObject> m_val;

 private:
  std::optional<bool> compare(OPERATOR op, const ScriptorVariableBase& right) const override;
  bool execAssign(ScriptorBase& scriptor);
  bool execLoad(ScriptorBase& scriptor);
  bool execFind(ScriptorBase& scriptor);
  bool execPlacement(ScriptorBase& scriptor, std::string_view cmd);
  bool execAttach(ScriptorBase& scriptor, Ref<SceneObject> parent);
  bool execTurnTo(ScriptorBase& scriptor, bool in_world);
  bool execAnimation(ScriptorBase& scriptor, std::string_view cmd);

  bool m_independence = false;
  // It has held an object, or tried to load one.
  bool m_has_been_filled = false;
  MirroredVector<3> m_pos;
  MirroredVector<3> m_rot;
  MirroredVector<3> m_scale;
  int32_t m_wait_async_count = 0;
  // Owns the callbacks of pending loads, which end when it is replaced.
  std::optional<Object> m_requests{std::in_place};
};
