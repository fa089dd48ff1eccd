#include "platform/engine/component_pool.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace wildkin {

std::string ComponentTypeName(const std::type_info& info) { return ComponentTypeName(std::type_index(info)); }

std::string ComponentTypeName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace wildkin
