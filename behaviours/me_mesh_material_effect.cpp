/*
 * Only registers the component; its fields are plain data.
 */
#include "behaviours/me_mesh_material_effect.h"

#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(ME_MeshMaterialEffect);

}  // namespace wildkin
