/*
 * Forwards a component's name, tag and message calls to its GameObject, and its routine calls to
 * the current engine's scheduler. It also works out two views of being active: one computed on
 * demand for callers, and one cached for the pools' frame passes. These methods dereference
 * gameObject_, so the component must already be attached.
 */
#include "platform/engine/component.h"

#include "platform/engine/internal/engine_hooks.h"
#include "platform/engine/log.h"

namespace wildkin {

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool on) { EngineHooks::SetComponentEnabled(*this, on); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroying_ && gameObject_->activeInHierarchy();
}

// The passes read just this cached bit, so it must be refreshed after a change to one of its
// inputs. Unlike isActiveAndEnabled, it stays false until Start has run.
void Component::RefreshRunnable() {
  runnable_ = started_ && enabled_ && enabledCalled_ && !destroying_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_->activeInHierarchy() || destroying_) {
    Log::Warningf("engine: routine not started: '{}' is inactive", gameObject_->name());
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(this); }

void Component::SendMessage(std::string_view method, const MethodArg& arg) const {
  gameObject_->SendMessage(method, arg);
}

}  // namespace wildkin

namespace wildkin {
// Every pooled copy carries one of these per component.
static_assert(sizeof(Component) <= 32, "the component base grew past 32 bytes");
}  // namespace wildkin
