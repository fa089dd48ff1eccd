#include "platform/store/stores.h"

#include <memory>
#include <mutex>

#include "platform/io/data_folder.h"

namespace wildkin {
namespace {

struct StoresState {
  std::mutex mutex;
  std::unique_ptr<StoreDatabase> database;
};

StoresState& State() {
  static StoresState state;
  return state;
}

template <class... A>
void Replace(A&&... args) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // The old file is closed before the new one opens: the same file may be
  // reopened, and two connections of one process must not overlap here.
  state.database.reset();
  state.database = std::make_unique<StoreDatabase>(std::forward<A>(args)...);
}

}  // namespace

void Stores::Open(const std::filesystem::path& file) { Replace(file); }

void Stores::OpenDefault() { Replace(DataFolder::Path() / StoreDatabase::kFileName); }

void Stores::OpenInMemory() { Replace(); }

void Stores::Close() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.database.reset();
}

bool Stores::IsOpen() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.database != nullptr;
}

StoreDatabase& Stores::Database() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.database) {
    state.database = std::make_unique<StoreDatabase>(DataFolder::Path() / StoreDatabase::kFileName);
  }
  return *state.database;
}

ProgressStore& Stores::Progress() { return Database().Progress(); }

CurrencyStore& Stores::Currency() { return Database().Currency(); }

}  // namespace wildkin
