/*
 * Runs the game world frame by frame and holds its objects, component pools, systems and tag
 * lists. Step advances the clock, then runs starts, fixed steps, updates, routines, GUI and queued
 * destroys in a set order. Component hooks may create or destroy things in the middle of a walk,
 * so queues are moved out before they are walked and targets are held as Refs that can turn up
 * empty. Objects made between BeginBuild and EndBuild wake when the outermost build ends.
 * Destruction runs the hooks first, then tells the systems, and frees memory last.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/scene_manager.h"

namespace wildkin {

Engine* Engine::current_ = nullptr;

size_t detail::NextSystemId() {
  static std::atomic<size_t> next{0};
  return next++;
}

// Runs inside BuildTemplate's BeginBuild and EndBuild pair, so components that build_ adds do not
// wake until the whole object is assembled and placed.
GameObject* CodeTemplate::Build() const {
  GameObject* root = GameObject::Create(name_);
  if (build_) build_(*root);
  return root;
}

Engine::Engine() : sceneState_(std::make_unique<SceneManagerState>()) {
  assert(!current_ && "only one engine may run at a time");
  current_ = this;
  Time::Reset();
  activeScene_ = ++lastSceneHandle_;
  sceneState_->active = {"", -1, activeScene_};
}

Engine::~Engine() {
  // Everything goes, persistent objects too, with the usual last calls.
  std::vector<Ref<GameObject>> roots;
  // Roots are gathered first because destroying frees slots, which a pool does not allow during
  // ForEach. They are Refs since one root's OnDestroy may take down another before its turn.
  objects_.ForEach([&](GameObject* go) {
    if (!go->transform().parent()) roots.emplace_back(go);
  });
  for (auto& root : roots)
    if (root) DestroyObjectNow(*root);
  // The last OnDestroy calls may have queued more destroys. These must run while the pools and
  // systems still exist.
  ProcessDestroys();
  systems_.clear();
  systemById_.clear();
  pools_.clear();
  objects_.Clear();
  MainThread::Clear();
  current_ = nullptr;
}

// ---- the frame ----

void Engine::Step(float realDeltaTime) {
  // With realDeltaTime 0.5, maximumDeltaTime 0.1 and timeScale 2, dt is 0.1 and deltaTime 0.2,
  // while realtimeSinceStartup still grows by the full 0.5. Negative input counts as zero.
  const float real = std::max(0.0f, realDeltaTime);
  const float dt = std::min(real, Time::maximumDeltaTime);
  const float scale = std::max(0.0f, Time::timeScale);
  ++Time::frameCount;
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * scale;
  // Later frames keep four fifths of the old value: 0.02 followed by a frame of 0.03 gives 0.016 +
  // 0.006 = 0.022.
  Time::smoothDeltaTime =
      Time::frameCount == 1 ? Time::deltaTime : Time::smoothDeltaTime * 0.8f + Time::deltaTime * 0.2f;
  // The sum is kept in double, and the float is copied from it, so small steps are not lost once
  // the total grows large.
  Time::timeAsDouble += Time::deltaTime;
  Time::time = static_cast<float>(Time::timeAsDouble);
  Time::unscaledTime += dt;
  Time::realtimeSinceStartup += real;

  RunSystems(&EngineSystem::BeginFrame);
  sceneState_->ApplyPending();                               // 1
  RunStarts();                                               // 2
  RunFixedSteps();                                           // 3
  MainThread::Drain();
  RunSystems(&EngineSystem::BeforeUpdate);
  // The size is read again on each turn and no iterator is held, so a pool appended by an Update
  // does not break the walk.
  for (size_t i = 0; i < pools_.size(); ++i)                 // 4
    if (pools_[i]->type().hasUpdate) pools_[i]->RunUpdate();
  routines_.Tick();                                          // 5
  for (size_t i = 0; i < pools_.size(); ++i)                 // 6
    if (pools_[i]->type().hasLateUpdate) pools_[i]->RunLateUpdate();
  RunSystems(&EngineSystem::BeforeGUI);
  for (size_t i = 0; i < pools_.size(); ++i)
    if (pools_[i]->type().hasOnGUI) pools_[i]->RunOnGUI();
  // Destroy merely queues, so objects destroyed by the passes above keep their slots until this
  // point, when no pass is walking the pools.
  ProcessDestroys();                                         // 7
  RunSystems(&EngineSystem::EndFrame);
}

void Engine::RunSystems(void (EngineSystem::*hook)()) {
  // By index: a hook may add the first system of a kind (a collider created
  // by a trigger handler brings its physics world).
  for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*hook)();
}

void Engine::RunFrames(int frames, float realDeltaTime) {
  for (int i = 0; i < frames; ++i) Step(realDeltaTime);
}

// The frame count is rounded to the nearest whole number: 1 second at 0.3 per frame runs 3 frames,
// or 0.9 seconds. realDeltaTime must be above zero, as it is the divisor.
void Engine::RunSeconds(float seconds, float realDeltaTime) {
  const int frames = static_cast<int>(std::lround(seconds / realDeltaTime));
  RunFrames(frames, realDeltaTime);
}

// Time left over carries into the next frame: with a step of 0.02, a frame of 0.05 runs two steps
// and leaves 0.01.
void Engine::RunFixedSteps() {
  fixedAccumulator_ += Time::deltaTime;
  const double step = Time::fixedDeltaTime;
  // A step of zero would never drain the accumulator, and the loop below would not end.
  if (step <= 0.0) return;
  const float frameDelta = Time::deltaTime;
  // A small tolerance keeps float frame times (1/60 s) from losing a step.
  while (fixedAccumulator_ + 1e-6 >= step) {
    fixedAccumulator_ -= step;
    Time::fixedTime += Time::fixedDeltaTime;
    // Code run in the step reads the fixed step as deltaTime; the frame's own value is put back
    // after each step.
    Time::deltaTime = Time::fixedDeltaTime;
    Time::inFixedStep = true;
    for (size_t i = 0; i < pools_.size(); ++i)
      if (pools_[i]->type().hasFixedUpdate) pools_[i]->RunFixedUpdate();
    RunSystems(&EngineSystem::FixedStep);
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
  }
}

void Engine::RunStarts() {
  // Starts may create components whose starts also belong to this pass.
  while (!startQueue_.empty()) {
    // Moving the queue out lets a Start append to startQueue_ without disturbing this loop; the
    // outer loop then picks up the additions.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared before the test below, so a component skipped for being disabled or inactive can
      // be queued again by its next activation.
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
      c->RefreshRunnable();
    }
  }
}

// ---- objects and components ----

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  GameObject* go = objects_.Create(std::move(name)).item;
  // A parent's scene, set below, takes precedence over this choice.
  go->scene_ = building() ? buildScene_ : activeScene_;
  IndexTag(*go);
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->transform_.RefreshWorld();
    go->scene_ = parent->owner_->scene_;
  }
  const bool parentActive = !parent || parent->owner_->activeInHierarchy_;
  go->activeInHierarchy_ = parentActive;
  // Each object made during a build is recorded so AbortBuild can free it, but just those active
  // in the hierarchy are queued to wake.
  if (building()) builtObjects_.emplace_back(go);
  if (go->activeInHierarchy_ && building()) wakeQueue_.emplace_back(go);
  return go;
}

// The component's type id must already be set, as its hooks are merged into the object's mask.
// Outside a build, Awake and OnEnable of a component on an active object run before this returns.
void Engine::AttachComponent(GameObject& go, Component& c) {
  c.gameObject_ = &go;
  c.AcquireHandle();
  go.components_.push_back(&c);
  go.contactHooks_ |= c.type().objectHooks();
  if (go.activeInHierarchy_ && !building()) ActivateComponent(c);
  // While building, the object's queued wake-up covers components added later.
}

// Awake runs once, even for a disabled component, while OnEnable needs the component enabled and
// its object active. Each flag is set before its hook, so a nested activation does not call the
// hook again. The Ref is tested after each hook because the hook may have destroyed the component.
void Engine::ActivateComponent(Component& c) {
  if (c.destroying_) return;
  Ref<Component> self(&c);
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (!self) return;
  }
  if (c.enabled_ && !c.enabledCalled_ && c.gameObject_->activeInHierarchy_) {
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!self) return;
  }
  // A disabled component is queued too; RunStarts drops it, and enabling it later queues it again.
  if (!c.started_) QueueStart(c);
  c.RefreshRunnable();
}

void Engine::DeactivateComponent(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  // ActivateComponent does not restart these routines, so a component that needs them after
  // reactivation has to start them again, for example in OnEnable.
  routines_.StopAll(&c);
  c.RefreshRunnable();
}

void Engine::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(&c);
}

void Engine::WakeObject(GameObject& go) {
  // Components added by a wake-up run their own wake-up at once.
  std::vector<Ref<Component>> comps(go.components_.begin(), go.components_.end());
  for (auto& ref : comps) {
    // A hook may have switched the object off; components not yet woken then wait for its next
    // activation.
    if (!go.activeInHierarchy_) return;
    if (Component* c = ref.get()) ActivateComponent(*c);
  }
}

// Lists each parent before its children, with the starting object first. SetParentActivity and
// DestroyObjectNow both depend on that order.
void Engine::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) const {
  out.push_back(&go);
  for (Transform* child : go.transform_.children_) CollectSubtree(*child->owner_, out);
}

void Engine::SetObjectActive(GameObject& go, bool on) {
  if (go.activeSelf_ == on) return;
  go.activeSelf_ = on;
  SetParentActivity(go);
}

void Engine::SetParentActivity(GameObject& go) {
  const Transform* parent = go.transform_.parent_;
  const bool shouldBeActive = go.activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
  if (go.activeInHierarchy_ == shouldBeActive) return;
  // Flip the whole subtree first so every hook sees the final state.
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  std::vector<Ref<GameObject>> changed;
  for (GameObject* g : subtree) {
    const Transform* p = g->transform_.parent_;
    // The parent came earlier in the list, so its flag is already final. A child whose own
    // activeSelf_ is false stays inactive, and so does everything below it.
    const bool active = g->activeSelf_ && (g == &go ? shouldBeActive : p->owner_->activeInHierarchy_);
    if (g->activeInHierarchy_ != active) {
      g->activeInHierarchy_ = active;
      changed.emplace_back(g);
    }
  }
  for (auto& ref : changed) {
    GameObject* g = ref.get();
    if (!g || g->destroyed_) continue;
    if (shouldBeActive) {
      if (building())
        wakeQueue_.emplace_back(g);
      else
        WakeObject(*g);
    } else {
      std::vector<Ref<Component>> comps(g->components_.begin(), g->components_.end());
      for (auto& c : comps)
        if (c) DeactivateComponent(*c);
    }
  }
}

void Engine::SetComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  // Nothing to call yet: the stored flag is enough, because ActivateComponent reads it when the
  // object becomes active or the component wakes.
  if (!c.gameObject_->activeInHierarchy_ || !c.awoken_) {
    c.RefreshRunnable();
    return;
  }
  if (on) {
    ActivateComponent(c);
  } else if (c.enabledCalled_) {
    // Disabling one component leaves its routines running.
    c.enabledCalled_ = false;
    c.OnDisable();
    c.RefreshRunnable();
  }
}

// Builds nest by depth. The outermost one fixes the scene for new objects unless buildScene_ was
// already set, so the scene stays the same throughout the build.
void Engine::BeginBuild() {
  if (buildDepth_++ == 0 && buildScene_ == 0) buildScene_ = activeScene_;
}

void Engine::EndBuild() {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return;
  buildScene_ = 0;
  // A built object seldom gets more components: its list keeps no growth
  // room (grown by doubling, it may carry up to half its places empty).
  for (auto& ref : builtObjects_)
    if (GameObject* go = ref.get()) go->components_.shrink_to_fit();
  builtObjects_.clear();
  // Wake-ups in creation order: each object's components awake and enable.
  while (!wakeQueue_.empty()) {
    // An Awake run from here may instantiate another template, whose own EndBuild drains
    // wakeQueue_. Moving this batch out first keeps that nested drain away from it.
    auto queue = std::move(wakeQueue_);
    wakeQueue_.clear();
    for (auto& ref : queue)
      if (GameObject* go = ref.get(); go && go->activeInHierarchy_ && !go->destroyed_) WakeObject(*go);
  }
}

void Engine::AbortBuild() {
  assert(buildDepth_ > 0);
  buildDepth_ = 0;
  buildScene_ = 0;
  auto built = std::move(builtObjects_);
  builtObjects_.clear();
  // With the wake-ups dropped and FreeObjectTree calling no hooks, objects still waiting to wake
  // vanish without Awake, OnDisable or OnDestroy.
  wakeQueue_.clear();
  std::unordered_set<const GameObject*> builtSet;
  for (auto& ref : built) builtSet.insert(ref.get());
  // Free each built subtree from its topmost built object; objects that were
  // already in the scene (a parent given to Instantiate) stay.
  for (auto& ref : built) {
    GameObject* go = ref.get();
    // Empty when the object went with a subtree freed earlier in this loop.
    if (!go) continue;
    const Transform* parent = go->transform_.parent_;
    if (!parent || !builtSet.contains(parent->owner_)) FreeObjectTree(*go);
  }
}

GameObject* Engine::BuildTemplate(const Template& t, const std::function<void(GameObject&)>& place) {
  BeginBuild();
  GameObject* root = t.Build();
  if (!root) {
    AbortBuild();
    return nullptr;
  }
  // Placement comes before EndBuild, so an Awake or OnEnable already sees the final parent and
  // position.
  place(*root);
  EndBuild();
  return root;
}

GameObject* Engine::Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
  return BuildTemplate(t, [&](GameObject& root) {
    // The parent is attached first, so the position and rotation are applied with it in place.
    if (parent) root.transform_.SetParent(parent, false);
    root.transform_.SetPosition(position);
    root.transform_.SetRotation(rotation);
  });
}

GameObject* Engine::Instantiate(const Template& t, const glm::vec3& position, Transform* parent) {
  return BuildTemplate(t, [&](GameObject& root) {
    if (parent) root.transform_.SetParent(parent, false);
    root.transform_.SetPosition(position);
  });
}

GameObject* Engine::Instantiate(const Template& t, Transform* parent) {
  return BuildTemplate(t, [&](GameObject& root) {
    if (parent) root.transform_.SetParent(parent, false);
  });
}

// Marks the whole hierarchy from its root, even when given a child, because UnloadSceneObjects
// selects by the root's scene and destroys everything beneath it.
void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(go->transform_.root().gameObject(), subtree);
  for (GameObject* g : subtree) g->scene_ = -1;
}

void Engine::Destroy(GameObject* go, float delay) {
  if (!go || go->destroyed_) return;
  if (delay > 0.0f) {
    // Due times follow scaled game time: a delay of 2 asked for at 10 falls due at the first
    // ProcessDestroys with the clock at 12 or later, and waits while timeScale is 0.
    // destroyPending_ stays unset, so a plain Destroy can still come first.
    delayedDestroys_.push_back({Time::timeAsDouble + delay, Ref<Object>(go), false});
    return;
  }
  if (go->destroyPending_) return;
  go->destroyPending_ = true;
  destroyQueue_.emplace_back(go);
}

void Engine::Destroy(Component* c, float delay) {
  if (!c || c->destroying_) return;
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Time::timeAsDouble + delay, Ref<Object>(c), true});
    return;
  }
  // The same component may be queued twice; the second Ref is empty by the time ProcessDestroys
  // reaches it and is skipped.
  destroyQueue_.emplace_back(c);
}

// Runs the hooks and frees the slots before returning, whereas Destroy waits for the end of the
// frame. A pool must not be in a ForEach pass when its items are freed.
void Engine::DestroyImmediate(GameObject* go) {
  if (go && !go->destroyed_) DestroyObjectNow(*go);
}

void Engine::ProcessDestroys() {
  if (!delayedDestroys_.empty()) {
    const double now = Time::timeAsDouble;
    for (auto& d : delayedDestroys_) {
      if (d.at > now || !d.target) continue;
      destroyQueue_.push_back(d.target);
      if (!d.isComponent) static_cast<GameObject*>(d.target.get())->destroyPending_ = true;
      // An emptied target marks the entry as handled, so the erase below removes it along with
      // entries whose target died before its time came.
      d.target.Reset();
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
  }
  // OnDestroy may destroy more; those go in the same pass.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue) {
      Object* o = ref.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyObjectNow(*go);
      else
        DestroyComponentNow(*static_cast<Component*>(o));
    }
  }
}

// Works in stages over the whole subtree: mark, run hooks, notify systems, free. Marking all
// objects first makes a Destroy or DestroyImmediate of one of them from a hook return at once.
void Engine::DestroyObjectNow(GameObject& root) {
  if (root.destroyed_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  for (GameObject* g : subtree) g->destroyed_ = true;
  for (auto& ref : refs) {
    GameObject* g = ref.get();
    if (!g) continue;
    std::vector<Ref<Component>> comps(g->components_.begin(), g->components_.end());
    for (auto& c : comps) {
      if (!c) continue;
      c->destroying_ = true;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
    // A second loop, so that all of the object's components have had OnDisable before the first
    // OnDestroy. A component that never woke gets no OnDestroy.
    for (auto& c : comps) {
      if (!c) continue;
      routines_.StopAll(c.get());
      if (c->awoken_) c->OnDestroy();
      c->RefreshRunnable();
    }
  }
  // Systems are told before anything is freed, so they can still read the objects they are handed.
  for (size_t i = 0; i < systems_.size(); ++i)
    for (auto& ref : refs)
      if (ref) systems_[i]->OnObjectDestroyed(*ref);
  if (GameObject* r = refs.front().get()) FreeObjectTree(*r);
}

// Children go first, from the back; each detaches itself from its parent, which is what shrinks
// the list and ends the loop. No hooks are called here, so callers must have run them if they are
// due.
void Engine::FreeObjectTree(GameObject& go) {
  while (!go.transform_.children_.empty()) FreeObjectTree(*go.transform_.children_.back()->owner_);
  go.transform_.DetachFromParent();
  for (Component* c : go.components_) {
    // AbortBuild comes here directly, without the StopAll that DestroyObjectNow makes, so routines
    // are stopped here as well.
    routines_.StopAll(c);
    c->ReleaseHandle();
    poolByType_.at(c->type().index)->Free(c);
  }
  go.components_.clear();
  go.contactHooks_ = 0;
  UnindexTag(go);
  objects_.Free(objects_.IndexOf(&go));
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  routines_.StopAll(&c);
  if (c.awoken_) c.OnDestroy();
  // Taken before the component is freed, since the object is still needed to rebuild its hook
  // mask.
  GameObject& go = *c.gameObject_;
  std::erase(go.components_, &c);
  // The mask is rebuilt from the remaining components because several may share a bit. With one
  // listening to trigger enter (1) and another to trigger exit (4), removing the first turns 5
  // into 4; had both listened to enter, the bit would stay.
  go.contactHooks_ = 0;
  for (const Component* rest : go.components_) go.contactHooks_ |= rest->type().objectHooks();
  c.ReleaseHandle();
  poolByType_.at(c.type().index)->Free(&c);
}

// Only roots are matched, since children are destroyed with them. Objects marked by
// DontDestroyOnLoad carry -1 and so do not match an ordinary scene handle.
void Engine::UnloadSceneObjects(int sceneHandle) {
  std::vector<Ref<GameObject>> roots;
  objects_.ForEach([&](GameObject* go) {
    if (go->scene_ == sceneHandle && !go->transform_.parent_) roots.emplace_back(go);
  });
  for (auto& r : roots)
    if (r) DestroyObjectNow(*r);
  // Delayed destroys of the old scene's objects are moot now.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
}

// ---- tags and searches ----

void Engine::IndexTag(GameObject& go) {
  TaggedList& list = TagEntry(*go.tag_);
  // The object remembers its place in the list, so UnindexTag can remove it without a search.
  go.tagSlot_ = static_cast<uint32_t>(list.objects.size());
  list.objects.push_back(&go);
  ++list.changes;
}

void Engine::UnindexTag(GameObject& go) {
  auto it = tags_.find(*go.tag_);
  if (it == tags_.end()) return;
  TaggedList& list = it->second;
  auto& objects = list.objects;
  const uint32_t slot = go.tagSlot_;
  if (slot >= objects.size() || objects[slot] != &go) return;
  // The last object fills the gap: removing A from A, B, C leaves C, B, with C's slot now 0. List
  // order is therefore not kept. When the object is itself last, it is copied onto itself and
  // popped.
  objects[slot] = objects.back();
  objects[slot]->tagSlot_ = slot;
  objects.pop_back();
  ++list.changes;
}

// Expects go.tag_ to hold the new tag already. The old one is put back for a moment because
// UnindexTag finds the list through go.tag_.
void Engine::OnTagChanged(GameObject& go, const std::string& oldTag) {
  const std::string* newTag = go.tag_;
  go.tag_ = &oldTag;  // an interned spelling (GameObject::InternTag)
  UnindexTag(go);
  go.tag_ = newTag;
  IndexTag(go);
}

const TaggedList& Engine::TagList(std::string_view tag) const { return TagEntry(tag); }

// Adds an empty list for a tag not seen before, unlike FindTagList, which returns null and leaves
// the map unchanged.
TaggedList& Engine::TagEntry(std::string_view tag) const {
  auto it = tags_.find(tag);
  if (it == tags_.end()) {
    it = tags_.emplace(std::string(tag), TaggedList{}).first;
    it->second.spelling = &GameObject::InternTag(tag);
  }
  return it->second;
}

// Recent hits are kept in a small memo that is overwritten in turn, oldest first. Misses are not
// remembered, so a tag first used later is still found. The memo points into tags_, so its entries
// must stay where they are.
const TaggedList* Engine::FindTagList(std::string_view tag) const {
  for (const TaggedList* m : tagMemo_)
    if (m && *m->spelling == tag) return m;
  auto it = tags_.find(tag);
  if (it == tags_.end()) return nullptr;
  tagMemo_[tagMemoNext_++ % tagMemo_.size()] = &it->second;
  return &it->second;
}

// Includes inactive objects, which FindGameObjectsWithTag filters out. The result is the live
// list, so creating, destroying or retagging objects while walking it can change it underfoot.
const std::vector<GameObject*>& Engine::TaggedObjects(std::string_view tag) const {
  static const std::vector<GameObject*> kNone;
  const TaggedList* list = FindTagList(tag);
  return list ? list->objects : kNone;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  const TaggedList* list = FindTagList(tag);
  return list ? list->FirstActive() : nullptr;
}

void Engine::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  out.clear();
  for (GameObject* go : TaggedObjects(tag))
    if (go->activeInHierarchy_) out.push_back(go);
}

// For "/Town/Gate/Door", first is "Town", which must be a root, and rest is "Gate/Door", looked up
// below it. Without the leading slash, Town may sit at any depth. "Town/" leaves rest empty and
// finds Town itself.
GameObject* Engine::Find(std::string_view path) const {
  const bool fromRoot = !path.empty() && path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  GameObject* found = nullptr;
  objects_.ForEach([&](GameObject* go) {
    if (found || !go->activeInHierarchy_ || go->name_ != first) return;
    if (fromRoot && go->transform_.parent_) return;
    if (rest.empty()) {
      found = go;
      return;
    }
    // If the rest of the path is absent or inactive here, found stays null and the next object of
    // the same name is tried.
    if (Transform* t = go->transform_.Find(rest); t && t->owner_->activeInHierarchy_) found = t->owner_;
  });
  return found;
}

// Looks in the pool of exactly this type, so components of derived classes are not found. Disabled
// components on active objects do count.
Component* Engine::FindComponentOfType(std::type_index type) const {
  auto it = poolByType_.find(type);
  if (it == poolByType_.end()) return nullptr;
  Component* found = nullptr;
  it->second->ForEach([&](Component* c) {
    if (!found && !c->destroying_ && c->gameObject().activeInHierarchy()) found = c;
  });
  return found;
}

// Visits inactive objects too. fn must not free objects during the walk, and those it creates are
// not visited.
void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  objects_.ForEach([&](GameObject* go) { fn(*go); });
}

}  // namespace wildkin
